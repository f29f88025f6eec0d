/*
 * Connects pointer input and the renderer with the UI components that have registered themselves.
 * input() fits the canvases to the screen, then sends touches and mouse movement through hit tests
 * to the handlers on the objects found. drawList() uses the same elements as the hit tests, so
 * what is drawn and what is hit agree on place and order. What each pointer hovers, presses and
 * drags is remembered between calls, and forget() clears an object from that state so that later
 * input does not reach it.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_texture.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

template <typename H>
bool hasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        // A component that is switched off does not count, so the search in nearest() can pass on
        // to a parent.
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The object, from `from` up through its parents, that handles H.
template <typename H>
GameObject* nearest(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (hasHandler<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

template <typename H, typename Call>
void sendTo(GameObject& object, Call call) {
    // Handlers may add components or switch each other off: take them first
    // and ask again before each call.
    std::vector<std::pair<const Component*, H*>> handlers;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get(), h);
    }
    for (auto& [component, handler] : handlers) {
        if (component->isActiveAndEnabled()) call(*handler);
    }
}

// The object itself comes first and its root last; null gives an empty list, which lets hover()
// treat "over nothing" like any other target.
std::vector<GameObject*> chain(GameObject* object) {
    std::vector<GameObject*> objects;
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        objects.push_back(&t->gameObject());
    }
    return objects;
}

bool contains(const std::vector<GameObject*>& objects, const GameObject* o) {
    return std::find(objects.begin(), objects.end(), o) != objects.end();
}

template <typename T>
void removeFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime, Input& input) : runtime_(&runtime), input_(&input) {}

Vec2 UiSystem::screenSize() const { return input_->screenSize(); }

void UiSystem::setScale(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0)) return;
    scale_ = scale;
    for (Canvas* c : canvases_) c->fit(screenSize(), scale_);
}

void UiSystem::add(Canvas& canvas) {
    canvases_.push_back(&canvas);
    // Fitted at once, so the canvas has its size without waiting for the next input().
    canvas.fit(screenSize(), scale_);
}

void UiSystem::remove(Canvas& canvas) { removeFrom(canvases_, canvas); }
void UiSystem::add(ScreenTexture& texture) { screenTextures_.push_back(&texture); }
void UiSystem::remove(ScreenTexture& texture) { removeFrom(screenTextures_, texture); }
void UiSystem::add(ScreenText& text) { screenTexts_.push_back(&text); }
void UiSystem::remove(ScreenText& text) { removeFrom(screenTexts_, text); }

// The result lives in a reused member, so the next call overwrites it.
const std::vector<const Canvas*>& UiSystem::canvasesInOrder() const {
    std::vector<const Canvas*>& ordered = orderedCanvases_;
    ordered.clear();
    for (const Canvas* c : canvases_) {
        // A disabled canvas hides the canvases inside it too.
        bool shown = true;
        // The search stops at the first disabled canvas above; an enabled one further up cannot
        // bring this one back.
        for (const Transform* t = c->transform().parent(); t && shown; t = t->parent()) {
            if (const Canvas* above = t->gameObject().getComponent<Canvas>()) shown = above->enabled();
        }
        if (shown) ordered.push_back(c);
    }
    // By sort order, keeping the enabling order among equals; an insertion
    // sort, as std::stable_sort would ask for a buffer every time.
    for (size_t i = 1; i < ordered.size(); ++i) {
        // The strict comparison keeps equals in place: sort orders 2, 0, 2, 1 become 0, 1, 2, 2
        // with the two 2s in their first order.
        for (size_t j = i; j > 0 && ordered[j - 1]->sortOrder > ordered[j]->sortOrder; --j) {
            std::swap(ordered[j - 1], ordered[j]);
        }
    }
    return ordered;
}

const std::vector<UiElements::Element>& UiSystem::elements() const { return elements_.laidOut(canvasesInOrder()); }

GameObject* UiSystem::hitTest(Vec2 screenPoint) const {
    const std::vector<UiElements::Element>& all = elements();
    // Elements are in draw order, so going backwards finds the topmost first. One that takes no
    // raycasts lets the point through to whatever lies beneath.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->raycast && it->screenRect.contains(screenPoint)) return &it->graphic->gameObject();
    }
    return nullptr;
}

std::optional<Vec2> UiSystem::screenCentre(const GameObject& object) const {
    if (const auto* r = object.getComponent<RectTransform>()) return r->screenRect().centre();
    if (const auto* t = object.getComponent<ScreenTexture>()) return t->screenRect(screenSize()).centre();
    return std::nullopt;
}

// Items come out back to front: screen textures and texts, then the canvases' graphics, then the
// labels. Their strings are views, so the components must outlive the list and keep their text
// unchanged while it is in use.
std::vector<UiDrawItem> UiSystem::drawList() const {
    std::vector<UiDrawItem> items;
    const Vec2 screen = screenSize();

    std::vector<std::pair<float, UiDrawItem>> onScreen;
    for (const ScreenTexture* t : screenTextures_) {
        UiDrawItem item;
        item.kind = UiDrawKind::ScreenTexture;
        item.object = &t->gameObject();
        item.rect = t->screenRect(screen);
        item.color = t->color;
        item.sprite = t->texture;
        onScreen.emplace_back(t->transform().position().z, item);
    }
    for (const ScreenText* t : screenTexts_) {
        const Vec2 at = t->screenPosition(screen);
        UiDrawItem item;
        item.kind = UiDrawKind::ScreenText;
        item.object = &t->gameObject();
        item.rect = {at.x, at.y, 0, 0};
        item.color = t->color;
        item.text = t->text;
        item.fontSize = static_cast<float>(t->fontSize);
        item.alignment = t->anchor;
        onScreen.emplace_back(t->transform().position().z, item);
    }
    // Textures and texts share one order by z. The sort is stable and textures were added first,
    // so at equal z a text draws over a texture.
    std::stable_sort(onScreen.begin(), onScreen.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [z, item] : onScreen) items.push_back(item);

    for (const UiElements::Element& e : elements()) {
        UiDrawItem item;
        item.object = &e.graphic->gameObject();
        item.rect = e.screenRect;
        item.color = e.graphic->color;
        // The graphic's own alpha is scaled by its groups': 0.8 under a group at 0.5 draws at 0.4.
        item.color.a *= e.alpha;
        if (const auto* image = dynamic_cast<const UiImage*>(e.graphic)) {
            item.kind = UiDrawKind::Image;
            item.sprite = image->sprite;
            item.fillMethod = image->fillMethod;
            item.fillAmount = image->fillAmount();
        } else if (const auto* text = dynamic_cast<const UiText*>(e.graphic)) {
            item.kind = UiDrawKind::Text;
            item.text = text->text;
            // Font size follows the object's vertical scale, so 20 at scale 1.5 becomes 30. The
            // absolute value keeps a flipped text from getting a negative size.
            item.fontSize = static_cast<float>(text->fontSize) * std::abs(text->transform().lossyScale().y);
            item.alignment = text->alignment;
        } else {
            // Other kinds of graphic draw nothing, yet they stay in elements() and can still be
            // hit.
            continue;
        }
        if (e.button) item.button = e.button->state();
        items.push_back(item);
    }

    for (const GuiLabel& l : gui_.labels()) {
        UiDrawItem item;
        item.kind = UiDrawKind::Label;
        item.rect = l.rect;
        item.color = l.color;
        item.text = l.text;
        item.fontSize = static_cast<float>(l.fontSize);
        items.push_back(item);
    }
    return items;
}

void UiSystem::input() {
    const Vec2 screen = screenSize();
    // Hit tests depend on the canvases' layout, so a changed screen size has to be applied before
    // any pointer is routed.
    for (Canvas* c : canvases_) c->fit(screen, scale_);
    for (const Touch& t : input_->touches()) route(t);
    if (const std::optional<Vec2> mouse = input_->mousePosition()) {
        Pointer& p = pointers_[Input::kMouseId];
        // While the mouse is held, route() does the hovering; this covers a mouse that moves with
        // nothing pressed.
        if (!p.down) {
            PointerEvent e{Input::kMouseId, *mouse, Vec2(0), p.pressPosition};
            hover(p, hitTest(*mouse), e);
        }
    }
}

void UiSystem::route(const Touch& touch) {
    Pointer& p = pointers_[touch.id];
    GameObject* target = hitTest(touch.position);
    PointerEvent e{touch.id, touch.position, touch.delta, p.pressPosition};
    if (touch.phase == TouchPhase::Began) {
        p.down = true;
        // The event was built with the previous press position, so both copies are set before a
        // handler sees it.
        p.pressPosition = e.pressPosition = touch.position;
        hover(p, target, e);
        p.pressed = nearest<PointerDownHandler>(target);
        if (p.pressed) {
            sendTo<PointerDownHandler>(*p.pressed, [&](PointerDownHandler& h) { h.onPointerDown(e); });
        } else {
            // With nobody to take the press, the nearest click handler is remembered instead, so
            // that the release can be matched against it.
            p.pressed = nearest<PointerClickHandler>(target);
        }
        // Looked up separately from the press, so a press can go to a child while a parent takes
        // the drag.
        p.dragged = nearest<DragHandler>(target);
        return;
    }
    // Without a press seen first there is nothing to continue or release.
    if (!p.down) return;
    hover(p, target, e);
    if (p.dragged && touch.delta != Vec2(0)) {
        sendTo<DragHandler>(*p.dragged, [&](DragHandler& h) { h.onDrag(e); });
    }
    if (touch.down()) return;
    if (p.pressed) {
        sendTo<PointerUpHandler>(*p.pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
        // A click needs a proper end, not just a pointer that is no longer down, and the release
        // must lead to the pressed object. Letting go over a child of a button still counts if the
        // child handles no clicks itself.
        if (touch.phase == TouchPhase::Ended && nearest<PointerClickHandler>(target) == p.pressed) {
            sendTo<PointerClickHandler>(*p.pressed, [&](PointerClickHandler& h) { h.onPointerClick(e); });
        }
    }
    // A finger that lifts leaves what it was over; the mouse stays where it is.
    if (touch.id == Input::kMouseId) {
        GameObject* hovered = p.hovered;
        p = Pointer();
        // The hovered object is carried over the reset; otherwise the next input() would send it a
        // second enter event.
        p.hovered = hovered;
    } else {
        // Exit events go out before the erase, because p refers to the entry being removed.
        hover(p, nullptr, e);
        pointers_.erase(touch.id);
    }
}

void UiSystem::hover(Pointer& pointer, GameObject* target, PointerEvent& event) {
    if (pointer.hovered == target) return;
    // Only the differences between the two chains get events. Moving from one child of a panel to
    // another sends an exit to the first and an enter to the second, while the panel, present in
    // both chains, hears nothing.
    const std::vector<GameObject*> left = chain(pointer.hovered);
    const std::vector<GameObject*> entered = chain(target);
    // Stored before the handlers run, so a forget() called from one of them is not undone by a
    // later assignment.
    pointer.hovered = target;
    for (GameObject* o : left) {
        if (!contains(entered, o)) sendTo<PointerExitHandler>(*o, [&](PointerExitHandler& h) { h.onPointerExit(event); });
    }
    for (GameObject* o : entered) {
        if (!contains(left, o)) sendTo<PointerEnterHandler>(*o, [&](PointerEnterHandler& h) { h.onPointerEnter(event); });
    }
}

void UiSystem::add(GuiDrawer& drawer) {
    // Adding a drawer twice keeps one entry, so it is not called twice in a pass.
    if (std::find(drawers_.begin(), drawers_.end(), &drawer) == drawers_.end()) drawers_.push_back(&drawer);
}

void UiSystem::remove(GuiDrawer& drawer) { std::erase(drawers_, &drawer); }

void UiSystem::gui() {
    gui_.begin(screenSize());
    // Drawers run in the order they were added, and drawList() later reads the labels from gui_.
    for (GuiDrawer* drawer : drawers_) drawer->onGui(gui_);
}

void UiSystem::forget(GameObject& object) {
    for (auto& [id, p] : pointers_) {
        // One object may hold all three roles, for several pointers at once, so each is checked on
        // its own. With pressed cleared, the release sends neither an up nor a click.
        if (p.hovered == &object) p.hovered = nullptr;
        if (p.pressed == &object) p.pressed = nullptr;
        if (p.dragged == &object) p.dragged = nullptr;
    }
}

}  // namespace engine
