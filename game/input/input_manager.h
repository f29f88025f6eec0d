#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/shared_state.h"
#include "engine/input/touch.h"
#include "game/input/native_touch.h"

namespace railhop {

// Collects each frame's pointers, with the pressure plug-in's reading for
// every finger, and publishes the force of the last one in
// NativeTouch::ForceTouchvalue. Without fingers it falls back on the mouse.
class InputManager : public engine::Behaviour {
public:
    static inline InputManager* instance = nullptr;
    static inline engine::SharedState<&instance> instanceReset;

    int mouseId = -1;
    engine::Vec2 lastMousePos{0, 0};
    std::vector<NativeTouch> touches;

    void HandleInput(int pointerId, engine::TouchPhase phase, engine::Vec2 position, engine::Vec2 delta,
                     float force, float maxForce, float radius, float radiusTolerance);

    ~InputManager() override;
    void awake() override;
    void update() override;
};

}  // namespace railhop
