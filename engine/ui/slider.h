#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A value in a range that the pointer sets by pressing or dragging along
// the slider's rectangle. The fill rectangle spans from the start to the
// value and the handle sits at the value (both by their anchors, within
// their parents). Every change of the value, however made, calls
// onValueChanged with the new value; setting the same value again does not.
class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    bool interactable = true;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float n);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    RectTransform* fillRect() const { return fill_; }
    RectTransform* handleRect() const { return handle_; }
    void setFillRect(RectTransform* fill);
    void setHandleRect(RectTransform* handle);

    // Its own flag, active and enabled, and no canvas group above says no.
    bool isInteractable() const;
    // Where on screen a pointer sets that value: the middle of the slider
    // across, the value's place along it.
    Vec2 screenPointForValue(float v) const;

    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void remapReferences(const CloneMap& map) override;

private:
    void set(float v, bool notify);
    float fit(float v) const;
    int axis() const;
    bool reversed() const;
    void follow(Vec2 screenPoint);
    void place();

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
};

}  // namespace engine
