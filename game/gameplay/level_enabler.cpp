/*
 * Activates the level object whose name matches the current level number and hands button clicks
 * to the shared gameplay router. Waking resets the driving flags and picks the level; the popups
 * and the canvas are looked up afterwards, in start.
 */
#include "game/gameplay/level_enabler.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_buttons.h"
#include "game/gameplay/scene_lookup.h"
#include "game/services/button_anims.h"

namespace railhop {

void LevelEnabler::awake() {
    mee = this;
    ReverseDone = false;
    TrainDirection = 1;
    LevelName = fmt::format("Level{}", GlobalVariables::iCurrentLevel);
    for (engine::GameObject* level : levels_all) {
        if (!level) continue;
        // Switched off before the name test, so a level left active in the scene cannot stay on
        // beside the chosen one.
        level->setActive(false);
        if (level->name() == LevelName) level->setActive(true);
    }
    inbreak = false;
}

void LevelEnabler::start() { SetDataObjects(); }

void LevelEnabler::onDestroy() {
    if (mee == this) mee = nullptr;
}

void LevelEnabler::SetDataObjects() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    _LevelComplete = componentNamed<ButtonAnims>(*this, "LevelComplete");
    _LevelFailed = componentNamed<ButtonAnims>(*this, "LevelFailed");
    _Pause = componentNamed<ButtonAnims>(*this, "PausePopUp");
    _GamePlayUI = transformNamed(*this, "GamePlayUICanvas");
}

void LevelEnabler::OnButtonClick(const std::string& name) {
    // Without a gameplay manager the click is dropped.
    if (GamePlayManager* manager = GamePlayManager::Instance) routeGameplayButton(*manager, name);
}

}  // namespace railhop
