/*
 * Works a signal arm, two effect objects and an exit collider through a timed red phase. start()
 * hides the effects and poses the arm for mCurrentSignal; SetSignaltoRed() swings the arm to 0
 * degrees and lets update() count. Once the wait is over, update() stops itself and calls
 * UpdateNewSignal(), which disables the collider, swings the arm to 90 and shows the second effect
 * until disableEffect() runs.
 */
#include "game/train/train_signal_controller.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_system.h"

namespace railhop {
namespace {

constexpr float kArmSwingSeconds = 0.5f;
constexpr float kGreenEffectSeconds = 5;

}  // namespace

void TrainSignalController::start() {
    SetEffect(0, false);
    SetEffect(1, false);
    // The effects are switched off before this check, so a signal without an arm still begins with
    // both hidden.
    if (!mg_signalIndicator) return;
    float angle = 0;
    switch (mCurrentSignal) {
        case e_TRAIN_SIGNAL::Yellow: angle = f_AngleYellow; break;
        case e_TRAIN_SIGNAL::Green: angle = f_AngleGreen; break;
        case e_TRAIN_SIGNAL::Red: angle = f_AngelRed; break;
        default: return;
    }
    mg_signalIndicator->transform().setLocalEulerAngles({angle, 0, 0});
}

void TrainSignalController::SetSignaltoRed() {
    // Without a tween system or an arm the swing is skipped, but the effects and the countdown
    // still go ahead.
    if (auto* tweens = runtime().system<engine::TweenSystem>(); tweens && mg_signalIndicator) {
        tweens->rotateLocal(*mg_signalIndicator, {0, 0, 0}, kArmSwingSeconds).setEase(engine::Ease::Linear);
    }
    SetEffect(0, true);
    SetEffect(1, false);
    mb_IsEnableUpdate = true;
}

void TrainSignalController::update() {
    if (!mb_IsEnableUpdate) return;
    mf_Timer += time().deltaTime;
    if (mf_Timer <= mf_TargetTime) return;
    mCurrentSignal = e_TRAIN_SIGNAL::Green;
    // Back to zero so that the next countdown runs its full length.
    mf_Timer = 0;
    mb_IsEnableUpdate = false;
    UpdateNewSignal();
}

void TrainSignalController::UpdateNewSignal() {
    if (_trainAlertExitCollider) _trainAlertExitCollider->setEnabled(false);
    if (auto* tweens = runtime().system<engine::TweenSystem>(); tweens && mg_signalIndicator) {
        tweens->rotateLocal(*mg_signalIndicator, {90, 0, 0}, kArmSwingSeconds).setEase(engine::Ease::Linear);
    }
    SetEffect(0, false);
    SetEffect(1, true);
    invoke(&TrainSignalController::disableEffect, kGreenEffectSeconds);
}

void TrainSignalController::disableEffect() { SetEffect(1, false); }

void TrainSignalController::SetEffect(int index, bool active) {
    if (engine::GameObject* effect = SignalEffect[static_cast<size_t>(index)]) effect->setActive(active);
}

void TrainSignalController::remapReferences(const engine::CloneMap& map) {
    map.remap(mg_signalIndicator);
    for (auto*& e : SignalEffect) map.remap(e);
    map.remap(_trainAlertExitCollider);
}

}  // namespace railhop
