/*
 * Turns pointer presses into horn sound and a held flag. The sound starts and stops once per
 * press, while update offers the held horn to the session each frame until release.
 */
#include "game/train/horn_check_script.h"

#include "game/core/driving_session.h"
#include "game/train/sound_controller.h"

namespace railhop {

void HornCheckScript::onPointerDown(engine::PointerEvent&) {
    isHornClick = true;
    if (SoundController::Instance) SoundController::Instance->StartHorn();
}

void HornCheckScript::onPointerUp(engine::PointerEvent&) {
    isHornClick = false;
    if (SoundController::Instance) SoundController::Instance->StopHorn();
}

void HornCheckScript::update() {
    if (isHornClick && _session) _session->OnHornClick();
}

}  // namespace railhop
