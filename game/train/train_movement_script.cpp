/*
 * Turns throttle, brake and direction into wheel torque and keeps the speed reading. Each
 * fixedUpdate measures before it pushes, because the push is limited by m_fTrainSpeed. lateUpdate
 * applies the constraint rule in every state, clears the eased torque during InitialDelay, and
 * otherwise measures again and looks for a station stop. Wheel body 0 is the speed source, so
 * without it there is neither drive nor stop check.
 */
#include "game/train/train_movement_script.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/tween/tween_system.h"
#include "game/core/global_variables.h"
#include "game/core/driving_flags.h"
#include "game/core/driving_session.h"
#include "game/train/train_collision_handler.h"

namespace railhop {
namespace {

bool isDrivingState(eGAME_STATE s) {
    return s == eGAME_STATE::GamePlay || s == eGAME_STATE::Pause || s == eGAME_STATE::Instruction;
}

// A state named in neither this list nor isDrivingState leaves the constraints as ApplyHoldRule
// last set them.
bool isHeldState(eGAME_STATE s) {
    switch (s) {
        case eGAME_STATE::InitialDelay:
        case eGAME_STATE::LevelComplete:
        case eGAME_STATE::LevelFailed:
        case eGAME_STATE::Station:
        case eGAME_STATE::ExitPopUp:
        case eGAME_STATE::Rate:
            return true;
        default:
            return false;
    }
}

// The drive was tuned with one push a drawn frame at 60 frames a second:
// 1.2 pushes to each physics step of 0.02 s.
constexpr float kPushesPerStep = engine::math::kTuningFrameRate * engine::Time::kFixedDeltaTime;

// Covers a share of the gap, not a fixed amount: with a share of 0.1, going from 0 towards 100
// gives 10, then 19.
float ease(float from, float to, float rate, float seconds) {
    return from + (to - from) * engine::math::easeShare(rate, seconds);
}

}  // namespace

// Fractions are dropped twice: 3.5 m/s squares to 12.25, becomes 12, and 12 / 5 gives 2. A result
// of 0 therefore does not prove standstill.
float TrainMovementScript::SpeedUnits(float metresPerSecond) {
    const int squared = static_cast<int>(metresPerSecond * metresPerSecond);
    return static_cast<float>(squared / 5);
}

// The first train to wake keeps Instance; start tries again in case the place has become free
// since.
void TrainMovementScript::awake() {
    if (!Instance) Instance = this;
}

void TrainMovementScript::start() {
    if (!Instance) Instance = this;
    SetLights(false);
    OpenDoor();
    // Replaces the field's default of 25 with 10 until a SpeedLimiter volume sets another value.
    ResetSpeedLimiterValues(10);
}

void TrainMovementScript::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Stores and reports the limit only; the drive is capped by currentMaxSpeed, which comes from the
// top speed and the throttle.
void TrainMovementScript::ResetSpeedLimiterValues(int SpeedLimit) {
    m_iSpeedLimiterValue = SpeedLimit;
    if (_session) _session->SetSpeedLimit(SpeedLimit);
}

void TrainMovementScript::SetLights(bool isVisible) {
    for (engine::Light* light : _TrainLights) {
        if (light) light->setEnabled(isVisible);
    }
}

void TrainMovementScript::OnCollisionDisableLimits() {
    for (engine::RigidBody* body : _rigidBodiesToRemoveConsrtrain) {
        if (body) body->constraints = engine::RigidBodyConstraints::None;
    }
}

void TrainMovementScript::lateUpdate() {
    ApplyHoldRule();
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        _fTrainMoveVelocity = 0;
        return;
    }
    // MeasureSpeed and CheckForStationStop use wheel 0 without a test of their own, so this guard
    // must come first.
    if (_WheelRigidBodys.empty() || !_WheelRigidBodys[0]) return;
    MeasureSpeed();
    CheckForStationStop();
}

// The drive acts each physics step, so that it pushes as hard whatever the
// frame rate.
void TrainMovementScript::fixedUpdate() {
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay || _WheelRigidBodys.empty() || !_WheelRigidBodys[0])
        return;
    MeasureSpeed();
    UpdateWheelRigidBodies();
}

bool TrainMovementScript::IsRolling() const {
    return !_WheelRigidBodys.empty() && _WheelRigidBodys[0] &&
           glm::length(_WheelRigidBodys[0]->velocity()) >= kRollingSpeed;
}

void TrainMovementScript::MeasureSpeed() {
    m_fTrainSpeed = SpeedUnits(glm::length(_WheelRigidBodys[0]->velocity()));
}

// ISKinematic only remembers which rule is in force, so constraints are written on a change and
// not every frame. It starts false, so FreezePositionY is applied only after a held state has come
// first.
void TrainMovementScript::ApplyHoldRule() {
    const eGAME_STATE state = GlobalVariables::mGameState;
    if (ISKinematic && isDrivingState(state)) {
        ISKinematic = false;
        if (_EngineRigidBody) _EngineRigidBody->constraints = engine::RigidBodyConstraints::FreezePositionY;
    } else if (!ISKinematic && isHeldState(state)) {
        ISKinematic = true;
        if (_EngineRigidBody) _EngineRigidBody->constraints = engine::RigidBodyConstraints::None;
    }
}

void TrainMovementScript::RedefineMaximumLimitOfTrain() {
    const float throttle = _session ? _session->f_DiffInSpeed : 0;
    // With a top speed of 100, a throttle of 0.5 gives 50, -1 gives 0 and 3 gives 100. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    currentMaxSpeed = std::clamp(_fMaxSpeedOfTrain * throttle, 0.0f, std::max(0.0f, _fMaxSpeedOfTrain));
}

void TrainMovementScript::UpdateWheelRigidBodies() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || _WheelRigidBodys.empty()) return;
    RedefineMaximumLimitOfTrain();
    ISBreak = _session && _session->mb_IsBreak;
    const float throttle = _session ? _session->f_DiffInSpeed : 0;
    const float dt = time().fixedDeltaTime;
    const float torque = static_cast<float>(_iConstantForMoveVelocity);
    const auto push = [](engine::RigidBody* wheel, float wheelTorque) {
        if (wheel) wheel->addRelativeTorque({wheelTorque * kPushesPerStep, 0, 0});
    };

    // The eased torque is one field shared by all wheels and moves once per pass of this loop.
    // Four wheels thus mean four easing steps per physics step, so changing their number changes
    // how fast the torque builds up.
    for (engine::RigidBody* wheel : _WheelRigidBodys) {
        if (ISBreak) {
            // Overwrites the eased torque too, so after braking the drive builds up again from -5.
            _fTrainMoveVelocity = -5;
            // Below a walking pace the brakes hold the train still, and push it nowhere.
            if (wheel && glm::length(wheel->velocity()) < kBrakeHoldSpeed) {
                wheel->setVelocity(engine::Vec3(0));
            } else {
                push(wheel, -5);
            }
            continue;
        }
        if (DrivingDirection::TrainDirection == 1) {
            fTrainMaximumTorque = throttle * torque;
            // A higher rate builds torque faster: a reading of 3 takes 0.009, 20 takes 0.001 and
            // 41 takes 0.0001. Exactly 5 or 40 takes the middle rate.
            dragSpeed = m_fTrainSpeed > 40 ? 0.0001f : (m_fTrainSpeed < 5 ? 0.009f : 0.001f);
            _fTrainMoveVelocity = ease(_fTrainMoveVelocity, fTrainMaximumTorque, dragSpeed, dt);
            // At the cap the push stops while the easing goes on, so the train coasts until it
            // reads below the cap again.
            if (m_fTrainSpeed < currentMaxSpeed) push(wheel, _fTrainMoveVelocity);
        } else if (DrivingDirection::TrainDirection == -1) {
            const bool reverseDone = DrivingDirection::ReverseDone;
            // Reverse aims for half the forward torque: 40000 at full throttle gives 20000.
            fTrainMaximumTorque = torque * 0.5f * throttle;
            // At a reading of 0 or 1 before ReverseDone, neither branch applies and dragSpeed
            // keeps its last value.
            if (m_fTrainSpeed > 1 && !reverseDone) {
                dragSpeed = 5;
            } else if (reverseDone) {
                dragSpeed = 10;
            }
            _fTrainMoveVelocity = ease(_fTrainMoveVelocity, fTrainMaximumTorque, dragSpeed, dt);
            // Until ReverseDone the usual cap holds; afterwards the train is pushed only while it
            // reads below 5.
            if ((m_fTrainSpeed < currentMaxSpeed && !reverseDone) || (m_fTrainSpeed < 5 && reverseDone))
                push(wheel, -_fTrainMoveVelocity);
        }
    }
}

void TrainMovementScript::CheckForStationStop() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || m_fTrainSpeed > 0) return;
    if (!_scrEngineColliderScript || !_scrEngineColliderScript->mb_IsStationTriggered) return;
    // A reading of 0 still allows about 2.2 m/s, so the real velocity is tested too: 1.5 m/s reads
    // 0 but is no stop.
    if (glm::length(_WheelRigidBodys[0]->velocity()) > 1) return;
    // Lowered before the session is told, so one arrival reports one stop.
    _scrEngineColliderScript->mb_IsStationTriggered = false;
    if (_session) _session->OnStationStop();
    _scrEngineColliderScript->DisableCollider();
}

void TrainMovementScript::OpenDoor() { MoveDoors(true); }

void TrainMovementScript::CloseDoor() { MoveDoors(false); }

// Offsets are added to where each leaf is now, so opening and closing must alternate, on the same
// side and with the earlier slide finished. With x 0.1 and z 0.8, opening moves the left front
// leaf by (-0.1, 0, 0.8) and the back one by (-0.1, 0, -0.8); closing negates both. Without a
// session the left side is used.
void TrainMovementScript::MoveDoors(bool open) {
    const bool leftSide = !_session || _session->mb_IsStationLeftSide;
    const float x = open ? _fDoorOpenXVal : -_fDoorOpenXVal;
    const float z = open ? _fDoorOpenZVal : -_fDoorOpenZVal;
    engine::TweenSystem* tweens = runtime().system<engine::TweenSystem>();
    auto slide = [&](engine::GameObject* leaf, const engine::Vec3& offset) {
        if (!leaf) return;
        const engine::Vec3 to = leaf->transform().localPosition() + offset;
        // Without a tween system the leaves jump to their end position at once.
        if (tweens) {
            tweens->moveLocal(*leaf, to, doorOpenTimer).setEase(engine::Ease::Linear);
        } else {
            leaf->transform().setLocalPosition(to);
        }
    };
    for (const Doors& d : _CompartmentDoors) {
        if (leftSide) {
            slide(d._DoorLF, {-x, 0, z});
            slide(d._DoorLB, {-x, 0, -z});
        } else {
            slide(d._DoorRF, {x, 0, z});
            slide(d._DoorRB, {x, 0, -z});
        }
    }
}

// Covers pointers to the train's own parts, those inside each Doors included; a new pointer of
// that kind must be added here, or it will not be remapped when the train is copied.
void TrainMovementScript::remapReferences(const engine::CloneMap& map) {
    map.remap(_EngineRigidBody);
    for (auto*& b : _WheelRigidBodys) map.remap(b);
    for (auto*& l : _TrainLights) map.remap(l);
    for (auto*& p : _LeftSideDoorPoints) map.remap(p);
    for (auto*& p : _RightSideDoorPoints) map.remap(p);
    map.remap(_scrEngineColliderScript);
    for (Doors& d : _CompartmentDoors) d.remapReferences(map);
    for (auto*& b : _rigidBodiesToRemoveConsrtrain) map.remap(b);
}

}  // namespace railhop
