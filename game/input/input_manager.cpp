/*
 * Rebuilds the list of pointers on each update and tells the StatusUI beside it, if there is one,
 * which kind was used. Fingers are handled as they are met, while the mouse is set aside until the
 * loop has shown that no finger is present. Both go through HandleInput, which stores the pointer
 * and publishes its force.
 */
#include "game/input/input_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/input/status_ui.h"

namespace railhop {

InputManager::~InputManager() {
    // Another manager may have taken over the pointer since, and its registration must survive
    // this one's destruction.
    if (instance == this) instance = nullptr;
}

void InputManager::awake() {
    instance = this;
    runtime().time().targetFrameRate = 60;
    touches.clear();
}

void InputManager::HandleInput(int pointerId, engine::TouchPhase phase, engine::Vec2 position, engine::Vec2 delta,
                               float force, float maxForce, float radius, float radiusTolerance) {
    touches.push_back({pointerId, position, delta, phase, force, maxForce, radius, radiusTolerance});
    NativeTouch::ForceTouchvalue = force;
}

void InputManager::update() {
    StatusUI* status = gameObject().getComponent<StatusUI>();
    // Status and list are cleared before the early return below, so a frame without an input
    // system does not keep the previous frame's pointers.
    if (status) status->currentInput = StatusUI::kNone;
    touches.clear();

    const engine::Input* input = runtime().system<engine::Input>();
    if (!input) return;

    bool anyFinger = false;
    const engine::Touch* mouse = nullptr;
    for (const engine::Touch& t : input->touches()) {
        if (t.id == engine::Input::kMouseId) {
            mouse = &t;
            continue;
        }
        anyFinger = true;
        const auto extra = NativeTouchExtraData::from(t.id, input->pressureSource().pressure(t.id));
        HandleInput(t.id, t.phase, t.position, t.delta, extra.force, extra.maxforce, extra.radius, extra.radiusTolerance);
    }
    if (anyFinger) {
        if (status) status->currentInput = StatusUI::kTouches;
        return;
    }

    // The mouse's primary button, when no finger is down.
    if (!mouse) return;
    engine::TouchPhase phase;
    engine::Vec2 delta{0};
    if (mouse->phase == engine::TouchPhase::Began) {
        // The movement stays zero on the first frame of a press, because lastMousePos still holds
        // the place where the mouse was last handled.
        phase = engine::TouchPhase::Began;
    } else {
        delta = mouse->position - lastMousePos;
        if (!mouse->down()) {
            phase = engine::TouchPhase::Ended;
        } else {
            phase = delta != engine::Vec2(0) ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
        }
    }
    // The defaults give force 1 and maxforce -1, which pressFraction counts as no press.
    const NativeTouchExtraData mouseData;
    HandleInput(mouseId, phase, mouse->position, delta, mouseData.force, mouseData.maxforce, mouseData.radius,
                mouseData.radiusTolerance);
    lastMousePos = mouse->position;
    if (status) status->currentInput = StatusUI::kMouse;
}

}  // namespace railhop
