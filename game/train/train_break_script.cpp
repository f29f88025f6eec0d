/*
 * Turns presses of the brake and reverse buttons into the session's brake flag, the throttle
 * slider and the shared direction of travel. A press counts only during GamePlay with a session
 * set, and isReverse picks the handler. Release lifts the brake unless waitForbreak is set; then
 * the delayed pickup ends the braking. That flag is static, so both buttons obey it.
 */
#include "game/train/train_break_script.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/core/global_variables.h"
#include "game/core/driving_flags.h"
#include "game/core/driving_session.h"
#include "game/train/sound_controller.h"

namespace railhop {
namespace {

void setThrottleSlider(DrivingSession& session, float value) {
    if (session._gAccelSlider) session._gAccelSlider->setValue(value);
}

void playBrakeSound() {
    if (SoundController::Instance) SoundController::Instance->PlayBreakSound();
}

}  // namespace

void TrainBreakScript::start() {
    waitForbreak = false;
    DrivingDirection::TrainDirection = 1;
    if (isReverse) ShowReverseButton(1);
}

void TrainBreakScript::onPointerDown(engine::PointerEvent&) {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || !_session) return;
    if (isReverse) {
        OnReversePressed();
    } else {
        OnBreakPressed();
    }
}

void TrainBreakScript::onPointerUp(engine::PointerEvent&) {
    if (!waitForbreak && _session) _session->mb_IsBreak = false;
    DrivingDirection::inbreak = false;
    if (SoundController::Instance) SoundController::Instance->StopBreakSound();
}

// During an instruction the press is ignored unless the tutorial is at Break; an accepted press
// moves it on to Reverse. Level 3 clears the instruction flag first, so the brake works there
// whatever the tutorial state.
void TrainBreakScript::OnBreakPressed() {
    DrivingSession& manager = *_session;
    if (GlobalVariables::iCurrentLevel == 3) manager.IsInstructionAvlaiable = false;
    if (manager.IsInstructionAvlaiable) {
        if (GlobalVariables::mInsState != e_INSTRUCTION_STATE::Break) return;
        manager.ChangeInstructionState(e_INSTRUCTION_STATE::Reverse);
        manager.f_DiffInSpeed = 0;
    } else {
        manager.f_DiffInSpeed = -1;
    }
    setThrottleSlider(manager, 0);
    manager.mb_IsBreak = true;
    DrivingDirection::inbreak = true;
    playBrakeSound();
}

// Each press negates the direction, which start sets to 1, so presses alternate between -1 and 1.
// ReverseDone is cleared on every change.
void TrainBreakScript::OnReversePressed() {
    if (!_session->IsLevelClockRunning()) return;
    DrivingSession& manager = *_session;
    DrivingDirection::ReverseDone = false;
    DrivingDirection::TrainDirection = -DrivingDirection::TrainDirection;
    if (DrivingDirection::TrainDirection == -1) {
        setThrottleSlider(manager, 3);
        manager.mb_IsBreak = true;
        playBrakeSound();
        ShowReverseButton(0);
        if (reverseIndication) reverseIndication->setActive(true);
    } else if (DrivingDirection::TrainDirection == 1) {
        if (reverseIndication) reverseIndication->setActive(false);
        // Set while the button is still down, so that letting go early does not cut the 0.5 s
        // brake pulse short.
        waitForbreak = true;
        manager.mb_IsBreak = true;
        setThrottleSlider(manager, 0.1f);
        ShowReverseButton(1);
        invoke(&TrainBreakScript::pickup, 0.5f);
    }
}

void TrainBreakScript::pickup() {
    if (_session) {
        _session->mb_IsBreak = false;
        setThrottleSlider(*_session, 3);
    }
    waitForbreak = false;
}

void TrainBreakScript::ShowReverseButton(int index) {
    if (auto* image = gameObject().getComponent<engine::UiImage>()) image->sprite = ReverseButtons[index];
}

}  // namespace railhop
