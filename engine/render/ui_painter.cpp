/*
 * Turns the UI's draw list into overlay quads and polygons. For each visible item lookOf() finds
 * the button it belongs to, if there is one, and the resulting Look shifts positions and colours
 * as image() or text() emits vertices. Items are drawn in list order, so later ones cover earlier
 * ones. Missing sprites and a missing font are remembered in the painter, so that they are logged
 * once and not every frame.
 */
#include "engine/render/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// How a button's state shows on what is drawn under it.
struct UiPainter::Look {
    ButtonState state = ButtonState::None;
    Vec2 centre{0};
    float scale = 1;

    // Scales about the button's centre, so a label and its background shrink together: with the
    // centre at 100 and a scale of 0.94, a point at 150 moves to 147.
    Vec2 place(Vec2 p) const { return centre + (p - centre) * scale; }

    Color shade(Color c) const {
        switch (state) {
            case ButtonState::Highlighted:
                // Covers 15% of the way to white: 0.6 becomes 0.66 and 1 stays 1.
                c.r += (1 - c.r) * 0.15f;
                c.g += (1 - c.g) * 0.15f;
                c.b += (1 - c.b) * 0.15f;
                break;
            case ButtonState::Pressed:
                c.r *= 0.7f;
                c.g *= 0.7f;
                c.b *= 0.7f;
                break;
            case ButtonState::Disabled: {
                // Mostly replaces the colour by its brightness, then darkens it and halves the
                // alpha. Pure red has a grey of 0.3 and ends as 0.374, 0.204, 0.204.
                const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
                c = {(c.r * 0.2f + grey * 0.8f) * 0.85f, (c.g * 0.2f + grey * 0.8f) * 0.85f,
                     (c.b * 0.2f + grey * 0.8f) * 0.85f, c.a * 0.5f};
                break;
            }
            case ButtonState::None:
            case ButtonState::Normal:
                break;
        }
        return c;
    }
};

namespace {

constexpr float kPressedScale = 0.94f;

// The point where a ray from the centre of the unit square [-1, 1]^2,
// `turn` of the way clockwise from straight up, leaves it.
Vec2 onSquare(float turn) {
    const float a = turn * 2.0f * std::numbers::pi_v<float>;
    const Vec2 d{std::sin(a), std::cos(a)};
    // The larger of the two is at least about 0.7 for any angle, so this never divides by zero. A
    // turn of 0.125 gives (1, 1), a quarter turn (1, 0).
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

// Keeps only the address of the UiSystem, which must outlive the painter. The font may be null;
// text is then left out.
UiPainter::UiPainter(const UiSystem& ui, std::unique_ptr<FontAtlas> font) : ui_(&ui), font_(std::move(font)) {}

UiPainter::~UiPainter() = default;

void UiPainter::paint(Overlay& overlay, TextureLibrary& textures, Vec2) { paint(overlay, textures, ui_->drawList()); }

void UiPainter::paint(Overlay& overlay, TextureLibrary& textures, const std::vector<UiDrawItem>& items) {
    for (const UiDrawItem& item : items) {
        if (item.color.a <= 0) continue;
        const Look look = lookOf(item);
        switch (item.kind) {
            case UiDrawKind::Image:
            case UiDrawKind::ScreenTexture:
                image(overlay, textures, item, look);
                break;
            case UiDrawKind::Text:
            case UiDrawKind::ScreenText:
            case UiDrawKind::Label:
                text(overlay, item, look);
                break;
        }
    }
    // Comes after the loop because laying out text is what asks the font for glyphs, and before
    // the overlay goes to the backend, which RenderSystem::endFrame does once the painters have
    // returned.
    if (font_) font_->publish(textures);
}

// Walks from the item's object up through its parents and takes the nearest button, the object
// itself included. The search ends at the first canvas. An item without an object or a button
// keeps the neutral Look.
UiPainter::Look UiPainter::lookOf(const UiDrawItem& item) const {
    Look look;
    for (const Transform* t = item.object ? &item.object->transform() : nullptr; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const Button* b = o.getComponent<Button>()) {
            look.state = b->state();
            const RectTransform* r = o.getComponent<RectTransform>();
            // The centre is the button's and not the item's, so everything under one button scales
            // about the same point.
            look.centre = r ? r->screenRect().centre() : item.rect.centre();
            if (look.state == ButtonState::Pressed) look.scale = kPressedScale;
            break;
        }
        if (o.getComponent<Canvas>()) break;
    }
    return look;
}

void UiPainter::image(Overlay& overlay, const TextureLibrary& textures, const UiDrawItem& item, const Look& look) {
    const Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const Texture* texture = nullptr;
    if (!item.sprite.empty()) {
        const std::string name(item.sprite);
        if (const TextureLibrary::Entry* e = textures.find(name)) {
            texture = &e->texture;
        } else if (item.kind == UiDrawKind::ScreenTexture) {
            return;
        } else if (reportedMissing_.insert(name).second) {
            logWarning("UI: no sprite named '{}': drawing a plain rectangle", name);
        }
    } else if (item.kind == UiDrawKind::ScreenTexture) {
        return;  // a screen texture without an image shows nothing
    }
    const std::string_view sprite = texture ? item.sprite : std::string_view();
    const Color color = look.shade(item.color);
    auto corner = [&](Vec2 p, Vec2 uv) { return OverlayVertex{look.place(p), uv, color}; };
    const Vec2 lo = r.min(), hi = r.max();

    // The fill methods are handled before the border, so a partly filled image is never cut into
    // nine slices.
    if (item.fillMethod == FillMethod::Radial360) {
        const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        const Vec2 centre = r.centre();
        const Vec2 half = r.size() * 0.5f;
        std::vector<OverlayVertex> fan{corner(centre, {0.5f, 0.5f})};
        // The start, every corner of the square passed on the way round, and the end.
        std::vector<float> turns{0};
        // Corners strictly before the end are added, so an amount of exactly 0.125 does not repeat
        // one. An amount of 0.3 gives the turns 0, 0.125 and 0.3; a full turn passes all four
        // corners and ends where it began.
        for (float c : {0.125f, 0.375f, 0.625f, 0.875f}) {
            if (c < amount) turns.push_back(c);
        }
        turns.push_back(amount);
        for (float t : turns) {
            const Vec2 s = onSquare(t);
            // Maps the square's -1..1 to the texture's 0..1, so the image is uncovered in place
            // and not bent round.
            fan.push_back(corner(centre + s * half, (s + 1.0f) * 0.5f));
        }
        overlay.polygon(fan, sprite);
        return;
    }
    if (item.fillMethod == FillMethod::Horizontal || item.fillMethod == FillMethod::Vertical) {
        const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
        const int axis = item.fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 top = hi, uvTop{1, 1};
        // Position and texture coordinate are cut by the same share, so the image is revealed, not
        // squashed: 0.25 of a 200 wide image shows its left quarter 50 wide.
        top[axis] = lo[axis] + r.size()[axis] * amount;
        uvTop[axis] = amount;
        const OverlayVertex q[4] = {corner(lo, {0, 0}), corner({top.x, lo.y}, {uvTop.x, 0}), corner(top, uvTop),
                                    corner({lo.x, top.y}, {0, uvTop.y})};
        overlay.quad(q, sprite);
        return;
    }
    if (texture && texture->border > 0 && !texture->image.empty()) {
        const float scale = item.object ? std::abs(item.object->transform().lossyScale().x) : 1.0f;
        // The border follows the object's scale but takes at most half the rectangle, so opposite
        // corners never overlap. A border of 12 at scale 2 wants 24; in a rectangle 40 high it
        // gets 20.
        const float b = std::min({static_cast<float>(texture->border) * scale, r.width * 0.5f, r.height * 0.5f});
        const Vec2 uvb{static_cast<float>(texture->border) / static_cast<float>(texture->image.width),
                       static_cast<float>(texture->border) / static_cast<float>(texture->image.height)};
        const float xs[4] = {lo.x, lo.x + b, hi.x - b, hi.x};
        const float ys[4] = {lo.y, lo.y + b, hi.y - b, hi.y};
        const float us[4] = {0, uvb.x, 1 - uvb.x, 1};
        const float vs[4] = {0, uvb.y, 1 - uvb.y, 1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Drops the middle row or column when the borders have used up all the space.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                const OverlayVertex q[4] = {corner({xs[i], ys[j]}, {us[i], vs[j]}),
                                            corner({xs[i + 1], ys[j]}, {us[i + 1], vs[j]}),
                                            corner({xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}),
                                            corner({xs[i], ys[j + 1]}, {us[i], vs[j + 1]})};
                overlay.quad(q, sprite);
            }
        }
        return;
    }
    const OverlayVertex q[4] = {corner(lo, {0, 0}), corner({hi.x, lo.y}, {1, 0}), corner(hi, {1, 1}),
                                corner({lo.x, hi.y}, {0, 1})};
    overlay.quad(q, sprite);
}

void UiPainter::text(Overlay& overlay, const UiDrawItem& item, const Look& look) {
    if (item.text.empty()) return;
    if (!font_) {
        // The flag lives in the painter, so the warning appears once however many texts follow.
        if (!reportedNoFont_) logWarning("UI: no font, so no text is drawn");
        reportedNoFont_ = true;
        return;
    }
    const float asked = item.fontSize > 0 ? item.fontSize : static_cast<float>(kDefaultFontSize);
    // Rounded to whole pixels and at least 1, since layoutText returns nothing for a size of 0:
    // 13.5 becomes 14 and 0.3 becomes 1.
    const int size = std::max(1, static_cast<int>(std::lround(asked)));
    // Labels ignore the item's alignment and start at the upper left.
    const TextAnchor anchor = item.kind == UiDrawKind::Label ? TextAnchor::UpperLeft : item.alignment;
    const TextBlock block = layoutText(*font_, item.text, size, item.rect, anchor);
    const Color color = look.shade(item.color);
    for (const PlacedGlyph& g : block.glyphs) {
        const OverlayVertex q[4] = {{look.place(g.min), g.uvMin, color},
                                    {look.place({g.max.x, g.min.y}), {g.uvMax.x, g.uvMin.y}, color},
                                    {look.place(g.max), g.uvMax, color},
                                    {look.place({g.min.x, g.max.y}), {g.uvMin.x, g.uvMax.y}, color}};
        overlay.quad(q, pageName(g.page));
    }
}

// Fills the list up to the page asked for, so entry n holds the name of page n and is built once
// instead of for every glyph. The page must not be negative.
const std::string& UiPainter::pageName(int page) {
    while (static_cast<int>(pageNames_.size()) <= page) {
        pageNames_.push_back(FontAtlas::pageName(static_cast<int>(pageNames_.size())));
    }
    return pageNames_[static_cast<size_t>(page)];
}

}  // namespace engine
