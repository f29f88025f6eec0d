#pragma once

// What the player's train, its driving buttons and the follow camera need of
// the level being played: the driving controls as the head-up display leaves
// them, and a listener for what they report. The gameplay manager is the
// session; the scene builders hand it to each of them (their `_session`).
// Without one (a front-end scene, a test of their own) they do without:
// nothing drives them and nothing hears them.

#include "game/core/enums.h"

namespace engine {
class Slider;
class Transform;
}  // namespace engine

namespace railhop {

// The controls, under the gameplay manager's own names.
struct DrivingControls {
    // The throttle demand, the throttle slider's value. A brake press sets -1,
    // which holds until the manager next reads the slider.
    float f_DiffInSpeed = 0;
    bool mb_IsBreak = false;
    // The platform of the next station is on the left.
    bool mb_IsStationLeftSide = true;
    // A tutorial instruction is shown.
    bool IsInstructionAvlaiable = false;
    // The throttle slider, which the brake and reverse buttons move.
    engine::Slider* _gAccelSlider = nullptr;
};

class DrivingSession : public DrivingControls {
public:
    // From the train and the track's volumes.
    virtual void SetSpeedLimit(int limit) = 0;
    virtual void OnStationStop() = 0;
    // A horn zone entered (true) or left (false).
    virtual void OnResetHornBool(bool isEnable) = 0;
    virtual void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE direction) = 0;
    virtual void OnSignalBroke() = 0;
    virtual void OnStaticCameraEntry(engine::Transform* staticCamera) = 0;
    virtual void OnStaticCameraExit() = 0;
    virtual void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) = 0;
    // The train hit an obstacle; the game state is LevelFailed already.
    virtual void OnTrainCrashed() = 0;

    // From the driving buttons.
    virtual void OnHornClick() = 0;
    virtual void ChangeInstructionState(e_INSTRUCTION_STATE state) = 0;
    // The level's clock runs: the reverse button works only then.
    virtual bool IsLevelClockRunning() const = 0;

    // From the follow camera's opening tour: its last shot, and its end.
    virtual void OnOpeningTourLastShot() = 0;
    virtual void StartGamePlayAfterInitialCameraPos() = 0;

protected:
    ~DrivingSession() = default;
};

}  // namespace railhop
