#include "game/frontend/menu_train_movement.h"

#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "game/train/train_movement_script.h"

namespace railhop {
namespace {

// Tuned, like the driven train, as one push a drawn frame at 60 frames a
// second; pushing each physics step instead keeps it the same at any frame
// rate.
constexpr float kPushesPerStep = engine::math::kTuningFrameRate * engine::Time::kFixedDeltaTime;

}  // namespace

void MenuTrainMovement::fixedUpdate() {
    if (_WheelRigidBodys.empty() || !_WheelRigidBodys[0]) return;
    UpdateWheelRigidBodies();
}

void MenuTrainMovement::UpdateWheelRigidBodies() {
    m_fTrainSpeed = TrainMovementScript::SpeedUnits(glm::length(_WheelRigidBodys[0]->velocity()));
    const float target = static_cast<float>(_iConstantForMoveVelocity);
    const float share = engine::math::easeShare(kTorqueEaseRate, time().fixedDeltaTime);
    // The ease steps once for each wheel, as the drive always has.
    for (engine::RigidBody* wheel : _WheelRigidBodys) {
        _fTrainMoveVelocity += (target - _fTrainMoveVelocity) * share;
        if (wheel && currentMaxSpeed > m_fTrainSpeed) {
            wheel->addRelativeTorque({_fTrainMoveVelocity * kPushesPerStep, 0, 0});
        }
    }
}

}  // namespace railhop
