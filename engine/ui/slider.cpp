/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle. Pointer
 * events go through follow(), which turns a screen position into a fraction of the slider's
 * length, and then through set(), where the value is fitted, stored, shown and announced.
 * screenPointForValue() does the reverse of follow().
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::fit(float v) const {
    v = v < min_ ? min_ : (v > max_ ? max_ : v);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = fit(v);
    // Compared after fitting, so dragging past an end or within one whole-number step notifies
    // nobody.
    if (v == value_) return;
    value_ = v;
    // The rectangles move before the listeners run, so a listener sees a slider that already
    // matches its value.
    place();
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const { return math::inverseLerp(min_, max_, value_); }

void Slider::setNormalizedValue(float n) { setValue(math::lerpUnclamped(min_, max_, n)); }

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Needed even if the value still fits, as set() then returns early: 5 in 0..10 sits at 0.5,
    // but in 0..20 at 0.25.
    place();
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    place();
}

void Slider::setFillRect(RectTransform* fill) {
    fill_ = fill;
    place();
}

void Slider::setHandleRect(RectTransform* handle) {
    handle_ = handle;
    place();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::place() {
    const int a = axis();
    const float n = normalizedValue();
    if (fill_) {
        // Only the anchors along the slider's axis change; those across it are written back as
        // they were. At 0.25 a normal fill spans 0 to 0.25, a reversed one 0.75 to 1.
        Vec2 lo = fill_->anchorMin(), hi = fill_->anchorMax();
        lo[a] = reversed() ? 1 - n : 0;
        hi[a] = reversed() ? 1 : n;
        fill_->setAnchors(lo, hi);
    }
    if (handle_) {
        Vec2 lo = handle_->anchorMin(), hi = handle_->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle_->setAnchors(lo, hi);
    }
}

bool Slider::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

void Slider::follow(Vec2 screenPoint) {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own) return;
    const Rect r = own->screenRect();
    const int a = axis();
    // A slider with no length has no fraction to work out, and dividing by it would fail.
    if (r.size()[a] <= 0) return;
    // With a left edge at 100 and a width of 200, x = 150 gives 0.25, or 0.75 once reversed.
    const float t = math::clamp01((screenPoint[a] - r.min()[a]) / r.size()[a]);
    setNormalizedValue(reversed() ? 1 - t : t);
}

Vec2 Slider::screenPointForValue(float v) const {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own) return transform().position();
    const Rect r = own->screenRect();
    const float n = math::inverseLerp(min_, max_, fit(v));
    Vec2 p = r.centre();
    const int a = axis();
    p[a] = r.min()[a] + (reversed() ? 1 - n : n) * r.size()[a];
    return p;
}

void Slider::onPointerDown(PointerEvent& event) {
    if (isInteractable()) follow(event.position);
}

void Slider::onDrag(PointerEvent& event) {
    if (isInteractable()) follow(event.position);
}

void Slider::remapReferences(const CloneMap& map) {
    map.remap(fill_);
    map.remap(handle_);
}

}  // namespace engine
