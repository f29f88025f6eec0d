#pragma once

#include "engine/core/math.h"

namespace engine {

// What a pointer handler is told. Positions are in screen pixels.
struct PointerEvent {
    int pointerId = 0;  // the touch id; Input::kMouseId for the mouse
    Vec2 position{0};
    Vec2 delta{0};          // movement since the last frame
    Vec2 pressPosition{0};  // where the pointer went down
};

// Components implement the events they want. A pointer's target is the
// topmost UI element under it; down, up, click and drag go to the nearest
// object, from the target up through its parents, that has an enabled
// handler for that event, and to every such handler on that object.
// Up goes to the object that took the down; a click follows when the
// pointer comes up over an element whose nearest click handler is that same
// object. Enter and exit go to each object that the pointer comes over or
// leaves, the target and its parents.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent& event) = 0;
};

// Each frame the pointer moves while down, to the object found at the down.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent& event) = 0;
};

}  // namespace engine
