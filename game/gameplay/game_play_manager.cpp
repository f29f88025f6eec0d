/*
 * Sets up the gameplay scene, spawns the chosen train and runs the frame loop, the pause panel and
 * the delayed halts. start() gathers the scene's objects through SetDataOnStart(), and update()
 * then handles speed, throttle, XP and junctions in that order. A pause runs from
 * EnablePausePopUp() through ScheduleHalt() to SetDelayOnPause(), which stops time only after a
 * delay, and ClosePausePopUp() takes all of it back. These steps share G::mGameState, _ExitState
 * and the flags pauseOpen_ and haltPending_.
 */
#include "game/gameplay/game_play_manager.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "game/services/click_event_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/front_end_state.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/gameplay_buttons.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/scene_lookup.h"
#include "game/gameplay/service_calls.h"
#include "game/services/button_anims.h"
#include "game/services/click_event_manager.h"
#include "game/train/sound_controller.h"
#include "game/train/train_movement_script.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using State = eGAME_STATE;

constexpr float kThrottleLockSeconds = 5.0f;
constexpr float kPauseDelay = 0.8f;

engine::Transform* panelTransform(ButtonAnims* panel) { return panel ? &panel->transform() : nullptr; }
}  // namespace

void GamePlayManager::awake() {
    Instance = this;
    // The back key and screen-texture buttons reach the gameplay scene through here.
    ClickEventManager::RegisterController(eCURRENT_SCENE::GamePlay, *this);
}

void GamePlayManager::onDestroy() {
    ClickEventManager::UnregisterController(eCURRENT_SCENE::GamePlay, *this);
    // Cleared only by its owner: if another manager has already taken the pointer in its own
    // awake(), that one must stay.
    if (Instance == this) Instance = nullptr;
}

void GamePlayManager::start() {
    // Needed before SetDataOnStart(), which spawns the train at this pose and spawns none without
    // it.
    _trainPos = transformNamed(*this, "TrainPos");
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    G::mCurrentScene = eCURRENT_SCENE::GamePlay;
    LevelSelectionRecord::FromComplete = false;
    SetDataOnStart();
    f_DiffInSpeed = 0;
    // Has to follow SetDataOnStart(), which finds the warning text; before that the call would do
    // nothing.
    disableWaringingText();
    if (SoundController* sound = SoundController::Instance) sound->playTrainCrowd();
}

void GamePlayManager::SetDataOnStart() {
    _gSpeed = componentNamed<engine::UiText>(*this, "SpeedText");
    _WarningText = componentNamed<engine::UiText>(*this, "WarningText");
    _SpeedLimitText = componentNamed<engine::UiText>(*this, "MaxSpeedText");
    _gAccelSlider = componentNamed<engine::Slider>(*this, "Accelerometer");
    _gDirectionChangeSlider = componentNamed<engine::Slider>(*this, "DirectionChangeSlider");
    _XPText = componentNamed<engine::UiText>(*this, "XPGained");
    _star1 = find("Star1");
    _star2 = find("Star2");
    _star3 = find("Star3");
    _LevelComplete = componentNamed<ButtonAnims>(*this, "LevelComplete");
    _LevelFailed = componentNamed<ButtonAnims>(*this, "LevelFailed");
    _Pause = componentNamed<ButtonAnims>(*this, "PausePopUp");
    _GamePlayUI = transformNamed(*this, "GamePlayUICanvas");
    _LC_S1 = find("LC_Star1");
    _LC_S2 = find("LC_Star2");
    _LC_S3 = find("LC_Star3");
    _LC_XP1 = find("LC_XP1");
    _LC_XP2 = find("LC_XP2");
    _LC_XP3 = find("LC_XP3");
    _LC_XP = find("LC_XPEarned");
    _LC_Rewards = find("LC_RewardEarned");
    _LC_LevelNo = find("LC_LevleNo");
    _LF_LevelNo = find("LF_LevelNo");
    _PauseLevelNo = find("CurrentLevel");
    _LF_Title = find("LF_Title");
    saveNotice_ = find("LC_SaveNotice");

    for (engine::GameObject* star : {_LC_S1, _LC_S2, _LC_S3}) setImageEnabled(star, false);
    for (engine::GameObject* text : {_LC_XP1, _LC_XP2, _LC_XP3, _LC_XP, _LC_Rewards, saveNotice_}) setText(text, "");

    SetInviisbleLayer(panelTransform(_LevelComplete));
    SetInviisbleLayer(panelTransform(_LevelFailed));
    SetInviisbleLayer(panelTransform(_Pause));

    _scrLevelData = componentNamed<LevelData>(*this, "LevelData");
    // The scene's own number replaces the one carried in, so the clock test and the panel titles
    // below speak of the level that is really loaded.
    if (_scrLevelData) G::iCurrentLevel = _scrLevelData->mi_Level;

    if (GameTimerHandler* timer = GameTimerHandler::Instance) {
        // The allowances are listed by station number; when there is no entry for this one, the
        // timer is not given a new time.
        if (_scrLevelData && _iStationNo < static_cast<int>(_scrLevelData->mf_TimeInSec.size()))
            timer->UpdateTime(_scrLevelData->mf_TimeInSec[static_cast<size_t>(_iStationNo)]);
        // Level 1 starts its clock at the end of the tutorial.
        if (G::iCurrentLevel != 1) timer->isStartUpdate = true;
    }

    if (_scrLevelData) {
        requiredXP1 = _scrLevelData->mi_XPRequired1;
        requiredXP2 = _scrLevelData->mi_XPRequired2;
        requiredXP3 = _scrLevelData->mi_XPRequired3;
    }

    const int train = G::i_CurrentTrainSelected;
    // A selection outside the list, an empty slot or a missing spawn pose leaves the level without
    // a train, which is why users of TrainMovementScript::Instance here check it for null.
    if (_trainPos && train >= 0 && train < static_cast<int>(_DiffTrains.size()) &&
        _DiffTrains[static_cast<size_t>(train)]) {
        _CurrentTrainObject = &runtime().instantiate(*_DiffTrains[static_cast<size_t>(train)], _trainPos->position(),
                                                     _trainPos->rotation());
        // Templates are kept inactive; the train in play is not.
        _CurrentTrainObject->setActive(true);
    }

    // The number is appended to the label's text, so this may run only once per loaded scene: in
    // level 7 a second run would leave " 7 7" at the end.
    for (engine::GameObject* levelText : {_PauseLevelNo, _LF_LevelNo, _LC_LevelNo}) {
        if (!levelText) continue;
        if (auto* t = levelText->getComponent<engine::UiText>()) t->text += fmt::format(" {}", G::iCurrentLevel);
    }

    isLightsOn = false;

    // The throttle is disabled here and enabled again by slideon(); if that deferred call were
    // cancelled, the slider would stay dead.
    if (_gAccelSlider) _gAccelSlider->setEnabled(false);
    invoke(&GamePlayManager::slideon, kThrottleLockSeconds);
}

void GamePlayManager::slideon() {
    if (_gAccelSlider) _gAccelSlider->setEnabled(true);
}

void GamePlayManager::update() {
    UpdatedSpeed();
    TouchHandler();
    OnUpdatedXPValues();
    OnDirectionChangeSlider();
    if (resultUnsaved_) retryUnsavedResult();
    pauseWhenTheWindowIsLeft();
}

// A player who leaves the window mid-drive finds the level paused on return.
void GamePlayManager::pauseWhenTheWindowIsLeft() {
    const auto* input = runtime().system<engine::Input>();
    if (!input || !input->windowLeft()) return;
    // Any other game state, a running lesson or a panel already open is left as it is.
    if (G::mGameState == State::GamePlay && !IsInstructionAvlaiable && !pauseOpen_) OnPauseClick();
}

void GamePlayManager::StartGamePlayAfterInitialCameraPos() {
    G::mGameState = State::GamePlay;
    if (G::iCurrentLevel == 1) {
        // The sub-step is process-wide: a junction instruction of an earlier
        // level may have left it elsewhere, and the camera step starts here.
        G::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
        ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
        // While this is set, OnAccelerometerSlider() ignores the throttle until the lesson reaches
        // its own step, and leaving the window does not pause.
        IsInstructionAvlaiable = true;
    } else {
        ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
        IsInstructionAvlaiable = false;
    }
}

void GamePlayManager::OnOpeningTourLastShot() {
    if (TrainMovementScript* train = TrainMovementScript::Instance) train->CloseDoor();
}

bool GamePlayManager::IsLevelClockRunning() const {
    return GameTimerHandler::Instance && GameTimerHandler::Instance->isStartUpdate;
}

void GamePlayManager::OnButtonClick(const std::string& name) { routeGameplayButton(*this, name); }

void GamePlayManager::OnLightClick() {
    isLightsOn = !isLightsOn;
    if (TrainMovementScript* train = TrainMovementScript::Instance) train->SetLights(isLightsOn);
}

// The way back from a halt on an instruction: SetDelayOnPause() left the time scale at 0 and the
// state at Instruction, and both must be restored for driving to go on.
void GamePlayManager::ResumeFromInstruction() {
    runtime().time().timeScale = 1;
    G::mGameState = State::GamePlay;
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
}

void GamePlayManager::SetVisibleLayer(engine::Transform* t) {
    if (!t) return;
    if (auto* canvas = t->gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(true);
}

void GamePlayManager::SetInviisbleLayer(engine::Transform* t) {
    if (!t) return;
    if (auto* canvas = t->gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void GamePlayManager::OnPauseClick() { EnablePausePopUp(); }

void GamePlayManager::EnablePausePopUp() {
    // Without its panel there would be no way back from a pause.
    if (!_Pause) return;
    // A tutorial halt on its way gives way to the pause and comes after it.
    if (haltPending_ && _ExitState == State::Instruction) instructionAfterPause_ = triggeredInstruction_;
    // Set at once and not when time stops, so the panel counts as open during the delay too.
    pauseOpen_ = true;
    _Pause->CallAllAnims();
    SetVisibleLayer(&_Pause->transform());
    SetInviisbleLayer(_GamePlayUI);
    // Station while the panel opens: its buttons and the clock stand still.
    G::mGameState = State::Station;
    ScheduleHalt(State::Pause, kPauseDelay);
}

// The target state waits in _ExitState until SetDelayOnPause() reads it. Without the cancel, an
// instruction halt due in 0.3 s would still fire after a pause was asked for with 0.8 s, and would
// enter Pause half a second early, with the panel still opening.
void GamePlayManager::ScheduleHalt(eGAME_STATE into, float delay) {
    // One halt at a time: a later one replaces the one still on its way.
    cancelInvoke(&GamePlayManager::SetDelayOnPause);
    _ExitState = into;
    haltPending_ = true;
    invoke(&GamePlayManager::SetDelayOnPause, delay);
}

void GamePlayManager::SetDelayOnPause() {
    // Cleared before the early return, so that a level that has ended does not keep a halt marked
    // as on its way.
    haltPending_ = false;
    // A level that ended while the halt was pending stays ended.
    if (G::mGameState == State::LevelFailed || G::mGameState == State::LevelComplete) return;
    runtime().time().timeScale = 0;
    G::mGameState = _ExitState;
}

void GamePlayManager::ClosePausePopUp() {
    pauseOpen_ = false;
    haltPending_ = false;
    // A player who closes the panel within the 0.8 s delay still has the halt queued; left there,
    // it would stop time after the panel has gone.
    cancelInvoke(&GamePlayManager::SetDelayOnPause);
    G::mGameState = State::GamePlay;
    runtime().time().timeScale = 1;
    SetVisibleLayer(_GamePlayUI);
    SetInviisbleLayer(panelTransform(_Pause));
    if (_Pause) _Pause->ReverseAll();
    // A tutorial volume reached while the panel was opening shows its instruction now.
    if (const std::optional<e_INSTRUCTION_STATE> waiting = std::exchange(instructionAfterPause_, std::nullopt))
        SetInstructionVisibleOnTrigger(*waiting);
}

}  // namespace railhop
