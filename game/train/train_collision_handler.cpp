/*
 * Turns physics events on the train's colliders into game events. Trigger volumes are answered
 * only where IsEngine is set: TriggerPropertiesForTrain picks the case, and a volume without it is
 * tried as a tutorial volume. Entering a station volume only stores the collider and raises
 * mb_IsStationTriggered; the movement script later checks for the stop, lowers the flag and calls
 * DisableCollider. Touching an obstacle needs no IsEngine and fails the level.
 */
#include "game/train/train_collision_handler.h"

#include <optional>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/global_variables.h"
#include "game/core/driving_flags.h"
#include "game/core/driving_session.h"
#include "game/train/instruction_trigger_script.h"
#include "game/train/on_trigger_functionalities.h"
#include "game/train/train_ai_enable_on_trigger.h"
#include "game/train/train_movement_script.h"
#include "game/train/train_signal_controller.h"
#include "game/train/train_static_camera.h"
#include "game/train/trigger_properties_for_train.h"

namespace railhop {
namespace {

// An empty result means the trigger shows no instruction; the caller then leaves that volume
// enabled.
std::optional<e_INSTRUCTION_STATE> instructionFor(e_INSTRUCTION_TRIGGER trigger) {
    switch (trigger) {
        case e_INSTRUCTION_TRIGGER::SpeedTrigger: return e_INSTRUCTION_STATE::SpeedLimit;
        case e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger: return e_INSTRUCTION_STATE::ChangeDirection_Left;
        case e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger: return e_INSTRUCTION_STATE::ChangeDirection_Right;
        case e_INSTRUCTION_TRIGGER::HornTrigger: return e_INSTRUCTION_STATE::Horn;
        case e_INSTRUCTION_TRIGGER::StationStopTrigger: return e_INSTRUCTION_STATE::Break;
        case e_INSTRUCTION_TRIGGER::AITrainSignalTrigger: return e_INSTRUCTION_STATE::Signals;
        default: return std::nullopt;
    }
}

template <typename T>
T* on(engine::Collider& volume) {
    return volume.gameObject().getComponent<T>();
}

}  // namespace

void TrainCollisionHandler::onTriggerEnter(engine::Collider& other) {
    if (!IsEngine) return;
    // Overwritten on every entry and exit the engine handles, so it is null after a volume without
    // these properties, such as a tutorial one.
    _TriggerScript = on<TriggerPropertiesForTrain>(other);
    if (!_TriggerScript) {
        OnInstructionTrigger(other);
        return;
    }
    switch (_TriggerScript->mTriggerState) {
        case eTRIGGER_STATE::None:
            break;
        case eTRIGGER_STATE::SpeedLimiter:
            if (TrainMovementScript::Instance) {
                TrainMovementScript::Instance->ResetSpeedLimiterValues(_TriggerScript->SpeedLimit);
            }
            break;
        case eTRIGGER_STATE::Horn:
            if (_session) _session->OnResetHornBool(true);
            break;
        case eTRIGGER_STATE::HornGateClose:
            if (auto* gate = on<OnTriggerFunctionalities>(other)) gate->OnTriggered();
            break;
        case eTRIGGER_STATE::DirectionChangeEnable:
            if (_session) _session->ResetDirectionChangeValue(_TriggerScript->AskedDirection());
            break;
        case eTRIGGER_STATE::StationStop:
            // Remembered so that DisableCollider can switch off this volume after the stop, and
            // onTriggerExit can tell it from another station's.
            _cCollider = &other;
            mb_IsStationTriggered = true;
            break;
        case eTRIGGER_STATE::DirectionChangeDisable:
            if (!_session) break;
            // Forwards, this volume withdraws the asked direction by passing None. In reverse the
            // same volume passes its own mDirection instead.
            if (DrivingDirection::TrainDirection == 1) {
                _session->ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::None);
            } else if (DrivingDirection::TrainDirection == -1) {
                _session->ResetDirectionChangeValue(_TriggerScript->mDirection);
            }
            break;
        case eTRIGGER_STATE::AITrainStart:
        case eTRIGGER_STATE::AICarStart:
            if (auto* ai = on<TrainAIEnableOnTrigger>(other)) ai->OnTriggerToEnableAIMovement();
            break;
        case eTRIGGER_STATE::TrainSignalAlert:
            if (auto* signal = on<TrainSignalController>(other)) signal->SetSignaltoRed();
            // With the box off, passing here again does not set the signal red a second time.
            if (auto* box = on<engine::BoxCollider>(other)) box->setEnabled(false);
            break;
        case eTRIGGER_STATE::TrainSignalAlertExit:
            if (_session) _session->OnSignalBroke();
            break;
        case eTRIGGER_STATE::LeftTrainStationTrigger:
            // This flag decides which side's leaves the movement script slides when the doors next
            // open or close.
            if (_session) _session->mb_IsStationLeftSide = true;
            break;
        case eTRIGGER_STATE::RightTrainStationTrigger:
            if (_session) _session->mb_IsStationLeftSide = false;
            break;
        case eTRIGGER_STATE::StaticCameraEntry:
            if (auto* camera = on<TrainStaticCamera>(other); camera && _session) {
                _session->OnStaticCameraEntry(camera->_staticCameraTransform);
            }
            break;
        case eTRIGGER_STATE::StaticCameraExit:
            if (_session) _session->OnStaticCameraExit();
            break;
    }
}

// The volume is switched off before the instruction is shown, so each one fires once, even if no
// session is there to show it. Triggers other than SpeedTrigger leave mInsTrigger as it was.
void TrainCollisionHandler::OnInstructionTrigger(engine::Collider& other) {
    auto* tutorial = on<InstructionTriggerScript>(other);
    if (!tutorial) return;
    const std::optional<e_INSTRUCTION_STATE> shown = instructionFor(tutorial->mTriggerState);
    if (!shown) return;
    other.setEnabled(false);
    if (tutorial->mTriggerState == e_INSTRUCTION_TRIGGER::SpeedTrigger) {
        GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
    }
    if (_session) _session->SetInstructionVisibleOnTrigger(*shown);
}

void TrainCollisionHandler::onTriggerExit(engine::Collider& other) {
    if (!IsEngine) return;
    _TriggerScript = on<TriggerPropertiesForTrain>(other);
    if (!_TriggerScript) return;
    switch (_TriggerScript->mTriggerState) {
        case eTRIGGER_STATE::Horn:
            if (_session) _session->OnResetHornBool(false);
            // Deactivates the whole object, not just the collider, so a horn volume works for one
            // pass only.
            other.gameObject().setActive(false);
            break;
        case eTRIGGER_STATE::StationStop:
            // Running through without stopping uses the station up: its volume is switched off, so
            // backing into it cannot arm the stop again. Leaving a volume other than the stored
            // one lowers the flag but keeps that volume enabled.
            if (&other == _cCollider) {
                other.setEnabled(false);
                _cCollider = nullptr;
            }
            mb_IsStationTriggered = false;
            break;
        default:
            break;
    }
}

// The state test also makes a crash happen once: lFailCall sets LevelFailed, so later contacts,
// from this or another part of the train, return at the first line.
void TrainCollisionHandler::onCollisionEnter(const engine::Collision& collision) {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    engine::GameObject& other = collision.gameObject();
    if (!other.compareTag(_sObstacleTag)) return;
    if (TrainMovementScript::Instance) TrainMovementScript::Instance->OnCollisionDisableLimits();
    // One effect is made per contact point, so a hit with four contacts makes four.
    for (const engine::ContactPoint& contact : collision.contacts) CreateParticleOnCollision(contact.point);

    // An obstacle that is already a body keeps it (a second body would not be
    // made); either way it now weighs 500.
    engine::RigidBody* body = other.getComponent<engine::RigidBody>();
    if (!body) body = &other.addComponent<engine::RigidBody>();
    body->mass = 500;

    engine::GameObject& view = runtime().createObject("LevelFailedCameraView");
    // A collision may carry no contact points; the view then starts at this object's own position,
    // as front() on an empty list is undefined.
    view.transform().setPosition(collision.contacts.empty() ? transform().position()
                                                            : collision.contacts.front().point);
    view.transform().setParent(&transform());
    lFailCall();
}

// Called once a station stop has been reported. The pointer may be null, since leaving the station
// volume clears it.
void TrainCollisionHandler::DisableCollider() {
    if (_cCollider) _cCollider->setEnabled(false);
}

// The state changes before the session is told, so OnTrainCrashed already runs under LevelFailed.
void TrainCollisionHandler::lFailCall() {
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    if (_session) _session->OnTrainCrashed();
}

// Does nothing without a template. The copy is parented to this object, so the effect travels with
// the wreck.
void TrainCollisionHandler::CreateParticleOnCollision(const engine::Vec3& pos) {
    if (!_Particle) return;
    engine::GameObject& effect = runtime().instantiate(*_Particle);
    effect.transform().setPosition(pos);
    effect.transform().setParent(&transform());
    // The template may be kept inactive so that it does not play in place.
    effect.setActive(true);
}

// _session is left out, as it points to the level's session and not to a part of the train.
void TrainCollisionHandler::remapReferences(const engine::CloneMap& map) {
    map.remap(_TriggerScript);
    map.remap(_cCollider);
    map.remap(_Particle);
}

}  // namespace railhop
