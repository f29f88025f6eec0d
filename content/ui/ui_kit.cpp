/*
 * Assembles screens from small pieces: rect and fill make the objects, image and text put graphics
 * on them, and the buttons, slider, popup and focus frame are stacked from those. An image takes
 * touches unless told otherwise, so the larger pieces turn that off for decoration and leave it on
 * for the part to be pressed. Child names are mostly built from the parent's name and a suffix, so
 * renaming a piece renames its parts as well.
 */
#include "content/ui/ui_kit.h"

#include "content/sprites/game_sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/focus/focus_navigator.h"
#include "engine/focus/focusable.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/services/move_ui_base.h"
#include "game/services/ui_button_click_animation.h"

namespace railhop::content {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace ui;

GameObject& UiKit::canvas(const std::string& name, engine::Transform* parent, int order, bool shown) {
    GameObject& o = scene_.createObject(name, parent);
    engine::Canvas& c = o.addComponent<engine::Canvas>();
    c.sortOrder = order;
    // Hiding switches off the canvas component alone; the object stays active.
    c.setEnabled(shown);
    return o;
}

// With both anchors on one point, the size delta is the full size. As the pivot is that same
// point, offsets run from matching corners: kTopRight with at = {-20, -20} leaves a 20 unit margin
// to the parent's top and right edges.
GameObject& UiKit::rect(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& o = scene_.createObject(name, &parent.transform());
    engine::RectTransform& r = o.addComponent<engine::RectTransform>();
    r.setAnchors(anchor, anchor);
    r.setPivot(anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return o;
}

GameObject& UiKit::fill(const std::string& name, GameObject& parent) {
    GameObject& o = scene_.createObject(name, &parent.transform());
    engine::RectTransform& r = o.addComponent<engine::RectTransform>();
    // Anchored to opposite corners, the size delta is only the difference from the parent's size.
    // Zero keeps the two equal when the parent is resized.
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({0, 0});
    r.setAnchoredPosition({0, 0});
    return o;
}

engine::UiImage& UiKit::image(GameObject& o, const char* sprite, const Color& color, bool hit) {
    engine::UiImage& i = o.addComponent<engine::UiImage>();
    // Null leaves the image without a sprite of its own choosing, as for the shade of a popup and
    // the edges of the focus frame, which are plain colour.
    if (sprite) i.sprite = sprite;
    i.color = color;
    i.raycastTarget = hit;
    return i;
}

GameObject& UiKit::picture(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                           const char* sprite, const Color& color) {
    GameObject& o = rect(name, parent, anchor, at, size);
    image(o, sprite, color, false);
    return o;
}

engine::UiText& UiKit::text(GameObject& o, const std::string& s, int size, const Color& color, TextAnchor align) {
    engine::UiText& t = o.addComponent<engine::UiText>();
    t.text = s;
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    // Text lets touches through, so a caption does not block the button it lies on.
    t.raycastTarget = false;
    return t;
}

GameObject& UiKit::label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                         const std::string& s, int fontSize, const Color& color, TextAnchor align) {
    GameObject& o = rect(name, parent, anchor, at, size);
    text(o, s, fontSize, color, align);
    return o;
}

// The disc is the part that takes touches; ring, icon and caption lie over it and let them pass.
// Sizes are fractions of the button: at size 104 with a caption, the icon moves up 8.32 to make
// room, and the caption sits 31.2 below the middle in a font of 14, cut down from 14.56.
GameObject& UiKit::roundButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, float size,
                               const char* icon, const Color& color, const std::string& caption, bool bounce) {
    GameObject& o = rect(name, parent, anchor, at, {size, size});
    image(o, sprite::kRound, color);
    o.addComponent<engine::Button>();
    if (focusable) o.addComponent<engine::Focusable>();
    if (bounce) o.addComponent<UIButtonClickAnimation>();
    picture(name + "Ring", o, kCentre, {0, 0}, {size, size}, sprite::kRing, {1, 1, 1, 0.35f});
    picture(name + "Icon", o, kCentre, {0, caption.empty() ? 0 : size * 0.08f}, {size * 0.56f, size * 0.56f}, icon,
            kWhite);
    if (!caption.empty()) {
        label(name + "Caption", o, kCentre, {0, -size * 0.3f}, {size, size * 0.2f}, caption,
              static_cast<int>(size * 0.14f), kWhite);
    }
    return o;
}

GameObject& UiKit::barButton(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                             const std::string& caption, const Color& color) {
    GameObject& o = rect(name, parent, anchor, at, size);
    image(o, sprite::kPill, color);
    o.addComponent<engine::Button>();
    if (focusable) o.addComponent<engine::Focusable>();
    o.addComponent<UIButtonClickAnimation>();
    // The font follows the bar's height, rounded down: 70 high gives 31.5, so 31. The width is not
    // considered, so a long caption needs a wide enough bar.
    label(name + "Caption", o, kCentre, {0, 0}, size, caption, static_cast<int>(size.y * 0.45f), kWhite);
    return o;
}

// Adds a new component on each call, so call it once per object. EaseOutBack runs a little past
// its end value and then settles, which gives the pop its bounce.
void UiKit::pops(GameObject& o, float delay) {
    MoveUIBase& m = o.addComponent<MoveUIBase>();
    m.popup = true;
    m._val = 0.4f;
    m.time = 0.35f;
    m.delay = delay;
    m.effectType = engine::Ease::EaseOutBack;
}

engine::Slider& UiKit::slider(GameObject& o, engine::Slider::Direction direction, Vec2 knob, const char* knobSprite,
                              const Color& fillColor, bool withFill) {
    // The track image goes on the given object itself, which therefore needs a rect of its own
    // before this call.
    image(o, sprite::kPill, {0.05f, 0.07f, 0.12f, 0.7f});
    engine::Slider& s = o.addComponent<engine::Slider>();
    s.setDirection(direction);
    if (withFill) {
        GameObject& bar = fill(o.name() + "Fill", o);
        image(bar, sprite::kPill, fillColor, false);
        s.setFillRect(bar.getComponent<engine::RectTransform>());
    }
    // Made after the fill so that the knob is drawn over it.
    GameObject& handle = rect(o.name() + "Handle", o, kCentre, {0, 0}, knob);
    image(handle, knobSprite, kWhite);
    s.setHandleRect(handle.getComponent<engine::RectTransform>());
    return s;
}

GameObject& UiKit::popupBox(GameObject& panel, const std::string& title, const Color& titleColor, Vec2 size) {
    GameObject& shade = fill(panel.name() + "Shade", panel);
    // Still takes touches, so those that miss the controls stop here instead of reaching what lies
    // behind the popup. The box lets them through to this shade.
    image(shade, nullptr, {0, 0, 0, 0.55f});
    GameObject& box = rect(panel.name() + "Box", panel, kCentre, {0, 0}, size);
    image(box, sprite::kPanel, kPanel, false);
    pops(box, 0);
    // Pinned by its top edge 34 above the box's top: of its 82 units of height, 48 overlap the
    // box. As a child of the box it pops in along with it.
    GameObject& banner = rect(panel.name() + "Banner", box, kTop, {0, 34}, {size.x * 0.78f, 82});
    image(banner, sprite::kPill, titleColor, false);
    label(panel.name() + "Title", banner, kCentre, {0, 0}, {size.x * 0.78f, 70}, title, 40, kWhite);
    return box;
}

void UiKit::buttonRow(GameObject& box, const std::vector<RowButton>& buttons) {
    const float spacing = 132;
    // Centres the row on the box: three buttons stand at -132, 0 and 132, two at -66 and 66. An
    // empty list adds nothing, since the loop below doesn't run.
    const float first = -spacing * static_cast<float>(buttons.size() - 1) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = first + spacing * static_cast<float>(i);
        GameObject& b = roundButton(buttons[i].name, box, kBottom, {x, 54}, 104, buttons[i].icon, buttons[i].color,
                                    buttons[i].caption);
        b.getComponent<engine::RectTransform>()->setPivot({0.5f, 0});
        b.getComponent<engine::RectTransform>()->setAnchoredPosition({x, 34});
        // Each button starts 0.07 after the one to its left: 0.15, 0.22, 0.29.
        pops(b, 0.15f + 0.07f * static_cast<float>(i));
    }
}

GameObject& UiKit::focusRing() {
    // The high order puts the frame above canvases with a lower one, whenever they are made.
    GameObject& canvasObject = canvas("FocusCanvas", nullptr, 1000, true);
    focusRingOn(canvasObject);
    return canvasObject;
}

engine::FocusNavigator& UiKit::focusRingOn(GameObject& canvasObject) {
    GameObject& ring = rect("FocusRing", canvasObject, kCentre, {0, 0}, {100, 100});
    constexpr float kEdge = 5;
    const struct {
        const char* name;
        Vec2 min, max;
    } edges[] = {{"FocusTop", {0, 1}, {1, 1}},
                 {"FocusBottom", {0, 0}, {1, 0}},
                 {"FocusLeft", {0, 0}, {0, 1}},
                 {"FocusRight", {1, 0}, {1, 1}}};
    // Each edge is tied to one side of the ring, so resizing the ring reshapes the whole frame.
    // Along its side an edge is 5 longer than the ring, across it 5 thick: for a ring of 100 the
    // top one is 105 by 5. The extra 2.5 at either end closes the corners.
    for (const auto& e : edges) {
        GameObject& edge = scene_.createObject(e.name, &ring.transform());
        engine::RectTransform& r = edge.addComponent<engine::RectTransform>();
        r.setAnchors(e.min, e.max);
        r.setPivot({0.5f, 0.5f});
        r.setSizeDelta({kEdge, kEdge});
        r.setAnchoredPosition({0, 0});
        // Takes no touch, so the frame never blocks the control it surrounds.
        image(edge, nullptr, kGold, false);
    }
    // Hidden to begin with; the navigator is given the ring's rect below.
    ring.setActive(false);
    engine::FocusNavigator& navigator = canvasObject.addComponent<engine::FocusNavigator>();
    navigator.ring = ring.getComponent<engine::RectTransform>();
    return navigator;
}

// The object must carry the text itself, as one from label() does. For a button, pass its caption
// child and not the button, because the result is used without a null check.
engine::UiText& textOf(engine::GameObject& label) { return *label.getComponent<engine::UiText>(); }

}  // namespace railhop::content
