#pragma once

// What the train and the track are made of. Content builds them from data;
// every field named here is set by the builder, the rest by the code.
//
// TRAIN TEMPLATE (one per train; the gameplay manager spawns a copy of the
// selected one at "TrainPos" and activates it, so the template is kept inactive)
//   root: RailVehicle, TrainMovementScript, TrainWheels
//     TrainMovementScript
//       _session                       the level's DrivingSession (the gameplay manager), as on
//                                      every TrainCollisionHandler and TrainWheelsScript below
//       _EngineRigidBody               the RigidBody of "Engine"
//       _iConstantForMoveVelocity      full-throttle torque per wheel body; the torque eases in
//                                      slowly, so for a 20 t train on four 0.6 m wheel bodies
//                                      20000 to 100000 reaches 25 units in 12 to 5 s
//       _WheelRigidBodys               the wheel bodies, front first; [0] gives the speed
//       _fMaxSpeedOfTrain              top speed in speed units
//       _TrainLights                   Light components of the head and cab lights
//       _LeftSideDoorPoints            objects beside the left doors, at platform height
//       _RightSideDoorPoints           the same on the right
//       _scrEngineColliderScript       the TrainCollisionHandler of "Engine"
//       _CompartmentDoors              one Doors per compartment: _DoorLF, _DoorLB, _DoorRF, _DoorRB
//       _fDoorOpenXVal, _fDoorOpenZVal door travel sideways and lengthwise, in the leaf's parent's units
//       _rigidBodiesToRemoveConsrtrain bodies set free of constraints on a crash (may be empty)
//     TrainWheels: _WheelColliders = the wheel bodies' transforms, _Wheels = the visible wheels,
//       same order, at least as many
//   "Engine"        the locomotive: RigidBody, a solid BoxCollider on this same object (trigger
//                   and contact events, and the track sections' name check, look at the
//                   collider's object), TrainCollisionHandler with IsEngine = true and _Particle =
//                   the crash effect template (may be inactive; each copy is activated).
//   carriages       RigidBody, solid BoxCollider, TrainCollisionHandler (IsEngine false).
//                   A linear drag of about 0.05 on the bodies lets the train coast down.
//   wheel bodies    under the root at rail height: RigidBody (drag and the 50 rad/s spin limit
//                   are set by the script), SphereCollider of the wheel's radius,
//                   TrainWheelsScript. The brake drag acts on their share of the mass: give
//                   them about 40 % of the train's mass.
//   visible wheels  meshes under the locomotive or carriage they belong to, never under a
//                   wheel body; they copy its roll and keep their own Y and Z turn.
//   door leaves     four per compartment under their carriage, built closed: the train
//                   starts at a station and opens them before its first frame.
//   lights          Light components; switched off before the first frame.
//   "DriverView", "FreeHandDriverView", "TrainFullView"   camera anchors of the follow camera.
//                   The free view looks at "FreeHandDriverView" from 10 m behind and 3.5 m
//                   above it: put it just behind the last carriage, above the roofs, so that
//                   the view frames the whole train with the line ahead.
//
// TRACK
//   rail            RailSegment + BoxCollider on each segment object (the collider's enabled
//                   flag is the rail being there).
//   volume          trigger BoxCollider + TriggerPropertiesForTrain {mTriggerState, SpeedLimit,
//                   mDirection, mb_IsFakeDirectionAvalaiable, mFakeDirection}, across the track
//                   where the "Engine" collider passes. By kind, on the same object:
//     SpeedLimiter              sign: MeshRenderer + TriggerTextureChanges {_textueres: 9
//                               materials for 25, 30, 50, 60, 80, 100, 130, 150, 180}
//     Horn                      nothing more; deactivated when the train leaves it
//     HornGateClose             OnTriggerFunctionalities {mTriggerState = HornGateClose,
//                               _ArrayOfGameObjects = the two gate arms, raised}
//     DirectionChangeEnable     its box becomes a 1.5 m trigger sphere at the object's origin:
//                               put the origin on the track at the locomotive collider's height.
//                               The junction's board: TrackChangerIndicator {_PathIndicator:
//                               3 arrows with MeshRenderers (straight, left, right),
//                               _RedMaterial[3], _GreenMaterial[3], _color1, _color2}
//     DirectionChangeDisable    nothing more (a board here stays red)
//     StationStop               listed in the manager's _StationTrigger; the volume's parent is
//                               deactivated after the departure, so give each station its own
//     AITrainStart, AICarStart  TrainAIEnableOnTrigger {_TrainAIScript, or _CarsAIScript = the
//                               cars' PathMovers}
//     TrainSignalAlert          TrainSignalController {mg_signalIndicator, mCurrentSignal,
//                               mf_TargetTime, SignalEffect = red and green effect objects,
//                               _trainAlertExitCollider = the exit volume's collider}
//     TrainSignalAlertExit, LeftTrainStationTrigger, RightTrainStationTrigger, StaticCameraExit
//                               nothing more
//     StaticCameraEntry         TrainStaticCamera {_staticCameraTransform} (optional)
//   tutorial volume trigger BoxCollider + InstructionTriggerScript, no TriggerPropertiesForTrain.
//   junction        TrackChangeHandler {_CurrentTrack, _NewTrack: parents of at least three
//                   rail segments, both starting at the points}; its first child is the
//                   direction board, hidden once switched; listed in the manager's
//                   _scrTrackChangeHandlerInOrder in the order the train meets them.
//   station         marker: MeshRenderer + StationPointAnimation {_ToColor, _Time}; passengers:
//                   Animator (booleans "WithGun", "ClimbingRope", "Dancing", "Sitting",
//                   "PsycoRun", "TalkingOnPhone", "GirlTalking", "TellingSecret", "SittingOnRoad",
//                   "Yelling", "Hanging", "Run", "Walk", "Dead", "Idle", "Crouch", "Shoot",
//                   "SlowRun", "NormalWalk") + CharacterAnimSelector, listed per side in the
//                   manager's _StationCharacters.
//   other traffic   trains: AIWayPointMovement {_WayPoints, mf_Speed, _fWayPointRadius,
//                   mb_IsOrientToPath}; cars: PathMover {path, speed or duration, ease, loop,
//                   orientToPath}. Whatever blocks the line has a solid collider and the tag
//                   "Obstacle".
//   characters      Animator (booleans "Idle", "Walk", "Run", "Sit", "Drive") + CharacterAnimator.
//
// HUD AND SOUND
//   "Brake", "Reverse"  UiImage + TrainBreakScript {_session, isReverse; on "Reverse":
//                   ReverseButtons = sprites while reversing / forwards, reverseIndication}
//   horn button     HornCheckScript {_session}. Junction slider "DirectionChangeSlider": Slider
//                   (range -1..1) + TrainDirectionChangeController.
//   SoundController {the nine clips; _ButtonSource, _ButtonSource2, _HornSource (clip horn),
//                   _BreakSource (brake), _BGSource (background, looping), _TrainSource (on an
//                   object of its own: its first AudioSource takes the running clips),
//                   _LevelFailed, _LevelCompleted}. The sources must be live before the
//                   controller wakes (it starts the background at creation): put them on
//                   objects made before the controller's.
//
// Speed units: m_fTrainSpeed = (int)(squared speed of wheel body 0 in m/s) / 5. The
// 50 rad/s spin limit bounds the speed at 50 x radius m/s: a 0.6 m wheel tops out at
// 30 m/s = 180 units, so _fMaxSpeedOfTrain should lie at or below that.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "game/train/doors.h"

namespace engine {
class GameObject;
class Light;
class RigidBody;
}  // namespace engine

namespace railhop {

class DrivingSession;
class TrainCollisionHandler;

// Drives the player's train: wheel torque from the throttle and brake, the
// speed the whole game reads, the station-stop check, doors and lights.
class TrainMovementScript : public engine::Behaviour {
public:
    static inline TrainMovementScript* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    // The level being played: the controls that drive the train, and what it
    // reports (the speed limit, a stop at a station). Set by the scene.
    DrivingSession* _session = nullptr;

    engine::RigidBody* _EngineRigidBody = nullptr;
    std::int32_t m_iSpeedLimiterValue = 25;
    float m_fTrainSpeed = 0;
    float _fTrainMoveVelocity = 0;
    std::int32_t _iConstantForMoveVelocity = 0;
    std::vector<engine::RigidBody*> _WheelRigidBodys;
    float _fMaxSpeedOfTrain = 0;
    std::vector<engine::Light*> _TrainLights;
    std::vector<engine::GameObject*> _LeftSideDoorPoints;
    std::vector<engine::GameObject*> _RightSideDoorPoints;
    bool ISKinematic = false;
    float fTrainMaximumTorque = 0;
    bool ISBreak = false;
    float dragSpeed = 0.001f;
    float currentMaxSpeed = 0;
    TrainCollisionHandler* _scrEngineColliderScript = nullptr;
    std::vector<Doors> _CompartmentDoors;
    float _fDoorOpenXVal = 0;
    float _fDoorOpenZVal = 0;
    float doorOpenTimer = 0.5f;
    std::vector<engine::RigidBody*> _rigidBodiesToRemoveConsrtrain;

    void ResetSpeedLimiterValues(int SpeedLimit);
    void SetLights(bool isVisible);
    void OpenDoor();
    void CloseDoor();
    void OnCollisionDisableLimits();

    // The speed in speed units for a wheel moving at that many metres per second.
    static float SpeedUnits(float metresPerSecond);
    // Metres per second: below the first, a braked train is held at rest; at
    // the second or more the train moves, though it may read 0 speed units
    // (those start at 2.24 m/s).
    static constexpr float kBrakeHoldSpeed = 0.5f;
    static constexpr float kRollingSpeed = 0.01f;
    bool IsRolling() const;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void MeasureSpeed();
    void UpdateWheelRigidBodies();
    void RedefineMaximumLimitOfTrain();
    void CheckForStationStop();
    void ApplyHoldRule();
    void MoveDoors(bool open);
};

}  // namespace railhop
