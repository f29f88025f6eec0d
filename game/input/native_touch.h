#pragma once

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/shared_state.h"
#include "engine/input/pressure_source.h"
#include "engine/input/touch.h"

namespace railhop {

// One pointer of one frame as the input manager hands it on.
struct NativeTouch {
    int id = -1;
    engine::Vec2 pos{0, 0};
    engine::Vec2 delta{0, 0};
    engine::TouchPhase phase = engine::TouchPhase::Began;
    float force = 1;
    float maxforce = -1;
    float radius = -1;
    float radiusTolerance = 0;

    // The force of the last pointer the input manager handled; braking and
    // the horn compare it with their thresholds. Never reset.
    static inline float ForceTouchvalue = 0;
    static inline engine::SharedState<&ForceTouchvalue> ForceTouchvalueReset;
};

// What the pressure plug-in answers for one finger.
struct NativeTouchExtraData {
    int id = -1;
    float force = 1;
    float maxforce = -1;
    float radius = -1;
    float radiusTolerance = 0;

    static NativeTouchExtraData from(int id, const engine::TouchPressure& p) {
        return {id, p.force, p.maxForce, p.radius, p.radiusTolerance};
    }
};

// How far a press of `force` has got through a stage `range` wide, 0 to 1.
// A reading without a usable scale (no largest force) counts as no press.
inline float pressFraction(float force, float range) {
    if (range <= 0) return 0;
    return std::clamp(force / range, 0.0f, 1.0f);
}

}  // namespace railhop
