#include "game/train/horn_check_script.h"

#include "game/gameplay/game_play_manager.h"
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
    if (isHornClick && GamePlayManager::Instance) GamePlayManager::Instance->OnHornClick();
}

}  // namespace railhop
