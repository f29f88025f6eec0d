#include "game/gameplay/level_enabler.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/scene_lookup.h"
#include "game/gameplay/service_calls.h"
#include "game/services/button_anims.h"

namespace railhop {

void LevelEnabler::awake() {
    mee = this;
    ReverseDone = false;
    TrainDirection = 1;
    LevelName = "Level" + std::to_string(GlobalVariables::iCurrentLevel);
    for (engine::GameObject* level : levels_all) {
        if (!level) continue;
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
    GamePlayManager* manager = GamePlayManager::Instance;
    if (!manager) return;
    const bool noInstruction = !manager->IsInstructionAvlaiable;
    const e_INSTRUCTION_STATE instruction = GlobalVariables::mInsState;
    const eGAME_STATE state = GlobalVariables::mGameState;

    if (name == "MoreGames") {
        if (state == eGAME_STATE::LevelComplete || state == eGAME_STATE::LevelFailed || state == eGAME_STATE::Pause) {
            playClickSound();
            requestMoreGames(runtime());
        }
        return;
    }

    switch (state) {
        case eGAME_STATE::GamePlay:
            if (name == "CameraButton") {
                if (noInstruction || instruction == e_INSTRUCTION_STATE::CameraButton) manager->OnCameraButtonPressed();
            } else if (name == "Horn") {
                if (noInstruction || instruction == e_INSTRUCTION_STATE::Horn) manager->OnHornClick();
            } else if (name == "InsOkButton") {
                playClickSound();
                if (auto next = nextInstructionOnOk(instruction)) manager->ChangeInstructionState(*next);
            } else if (name == "PauseButton") {
                if (noInstruction) {
                    showAd("pause");
                    manager->OnPauseClick();
                    playClickSound();
                }
            }
            break;
        case eGAME_STATE::LevelComplete:
            if (name == "NextLevel" || name == "Retry" || name == "Home") {
                showAd("levelcomplete");
                if (name == "NextLevel") manager->OnNextLevelClick();
                if (name == "Retry") manager->OnRetryClick();
                if (name == "Home") manager->OnHomeClick();
                playClickSound();
            }
            break;
        case eGAME_STATE::LevelFailed:
            if (name == "Retry") {
                showAd("levelcomplete");
                playClickSound();
                manager->OnRetryClick();
            } else if (name == "Home") {
                showAd("levelcomplete");
                manager->OnHomeClick();
                playClickSound();
            }
            break;
        case eGAME_STATE::Pause:
            if (name == "Resume") {
                playClickSound();
                manager->ClosePausePopUp();
            } else if (name == "Retry" || name == "Home") {
                showAd("pause");
                playClickSound();
                if (name == "Retry") manager->OnRetryClick();
                if (name == "Home") manager->OnHomeClick();
            } else if (name == "Sound") {
                playClickSound();
                toggleSound();
            }
            break;
        case eGAME_STATE::Instruction:
            if (name == "InsOkButton" || name == "Halt") manager->ResumeFromInstruction();
            break;
        default:
            break;
    }
}

}  // namespace railhop
