#include "game/train/train_wheels.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/transform.h"

namespace railhop {

float TrainWheels::RollAngle(const engine::Transform& wheel) {
    // Read from the wheel's own axes rather than an Euler split, which folds
    // the angle back after a quarter turn and would rock the wheel to and fro.
    const engine::Quat q = wheel.localRotation();
    const engine::Vec3 forward = q * engine::math::kForward;
    const engine::Vec3 up = q * engine::math::kUp;
    return glm::degrees(std::atan2(-forward.y, up.y));
}

void TrainWheels::start() {
    _ownTurn.clear();
    for (engine::Transform* wheel : _Wheels) {
        const engine::Vec3 e = wheel ? wheel->localEulerAngles() : engine::Vec3(0);
        _ownTurn.emplace_back(e.y, e.z);
    }
}

void TrainWheels::fixedUpdate() {
    for (size_t i = 0; i < _WheelColliders.size() && i < _Wheels.size() && i < _ownTurn.size(); ++i) {
        if (!_WheelColliders[i] || !_Wheels[i]) continue;
        _Wheels[i]->setLocalEulerAngles({RollAngle(*_WheelColliders[i]), _ownTurn[i].x, _ownTurn[i].y});
    }
}

void TrainWheels::remapReferences(const engine::CloneMap& map) {
    for (auto*& t : _WheelColliders) map.remap(t);
    for (auto*& t : _Wheels) map.remap(t);
}

}  // namespace railhop
