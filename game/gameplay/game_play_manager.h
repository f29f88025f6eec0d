#pragma once

// What the gameplay session finds in the scene by name. A lookup by name
// sees active objects only: keep these objects active and hide a panel or
// the head-up display by disabling its Canvas.
//
// GamePlayManager, before its first frame:
//   in the active level object: "TrainPos" (the spawn pose), "LevelData"
//     (LevelData);
//   head-up display: "GamePlayUICanvas" (Canvas), "SpeedText", "MaxSpeedText",
//     "XPGained" (UiText), "WarningText" (UiText + RectTransform; the message
//     line rises from anchored (0, 0)), "Accelerometer",
//     "DirectionChangeSlider" (Slider), "Star1", "Star2", "Star3" (UiImage);
//   panels, each a Canvas + ButtonAnims: "LevelComplete", "LevelFailed",
//     "PausePopUp"; on them "LC_Star1".."LC_Star3" (UiImage), "LC_XP1"..
//     "LC_XP3", "LC_XPEarned", "LC_RewardEarned", "LF_Title" (UiText), and
//     "LC_LevleNo", "LF_LevelNo", "CurrentLevel" (UiText: " <level>" is
//     appended to the text they have in the scene).
//   Again later: "MaxSpeedText" at every new limit, "LF_Title" when the
//   failure panel opens.
// Set on the manager by the scene: _DiffTrains (inactive templates, one per
//   train), _StationTrigger (each station's stop-volume collider; the
//   volume's parent is hidden after departure), _StationRoadBlocker,
//   _StationCharacters, _scrTrackChangeHandlerInOrder (each junction's first
//   child is its direction board), the two read-out colours.
// LevelEnabler: levels_all, the objects "Level1", "Level2", ...; before its
//   first frame "LevelComplete", "LevelFailed", "PausePopUp",
//   "GamePlayUICanvas".
// InstructionHandler (on the hand's UiImage + RectTransform), at creation
//   unless set: "InstructionText" (UiText), "InsBG", "InsOkButton" (UiImage).
// GameTimerHandler: on the clock's UiText, "LevelTimer".
//
// Buttons: bindGameplayButtons binds them by object name to the router the
//   gameplay button table names (gameplay_buttons.cpp).
// "Brake" and "Reverse" carry TrainBreakScript and are not routed by name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/shared_state.h"
#include "engine/ui/button.h"
#include "game/core/driving_flags.h"
#include "game/core/driving_session.h"
#include "game/core/enums.h"
#include "game/train/station_characters.h"

namespace engine {
class Collider;
class GameObject;
class Slider;
class Transform;
class UiText;
}  // namespace engine

namespace railhop {

class ButtonAnims;
class LevelData;
class TrackChangeHandler;

// The stars that an XP count earns against the three thresholds.
std::int32_t starsForXP(std::int32_t xp, std::int32_t required1, std::int32_t required2, std::int32_t required3);

// The tutorial text that "InsOkButton" moves on from, and where to: time
// limit -> speed limit -> speed -> XP -> throttle. Any other instruction is
// not closed by OK (the manager's router also closes Reverse).
std::optional<e_INSTRUCTION_STATE> nextInstructionOnOk(e_INSTRUCTION_STATE current);

// The level's conductor: spawns the train, runs the head-up display, routes
// the gameplay buttons, pauses, and takes the reports of the train, the
// triggers, the camera, the clock and the tutorial.
// It is the session the train, its buttons and the follow camera report to,
// and holds their driving controls (DrivingSession).
class GamePlayManager : public engine::Behaviour,
                        public engine::ButtonClickHandler,
                        public DrivingSession,
                        public RunningSound {
public:
    static inline GamePlayManager* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    GamePlayManager() = default;
    // A scene singleton: never cloned.
    GamePlayManager(const GamePlayManager&) = delete;

    engine::UiText* _gSpeed = nullptr;
    engine::UiText* _WarningText = nullptr;
    engine::UiText* _SpeedLimitText = nullptr;
    engine::Color _cColorForNormalText{1, 1, 1, 1};
    engine::Color _cColorForWaringText{1, 0, 0, 1};
    engine::Slider* _gDirectionChangeSlider = nullptr;
    LevelData* _scrLevelData = nullptr;
    engine::Transform* _trainPos = nullptr;
    // One template per train, by GlobalVariables::i_CurrentTrainSelected.
    std::vector<engine::GameObject*> _DiffTrains;
    engine::GameObject* _CurrentTrainObject = nullptr;
    bool isLightsOn = false;
    // 0 to 3, or 10 for the crash view.
    std::int32_t iCameraCurrentView = 0;
    float OnWarningTextYPosition = 0;
    bool mb_HornEnabled = false;
    eDIRECTION_TO_CHANGE mDirectionToChange = eDIRECTION_TO_CHANGE::None;
    std::int32_t mi_DirectionChangeArrayVal = 0;
    std::vector<TrackChangeHandler*> _scrTrackChangeHandlerInOrder;
    bool isStaticCamera = false;
    std::vector<engine::Collider*> _StationTrigger;
    std::vector<engine::GameObject*> _StationRoadBlocker;
    std::int32_t _iStationNo = 0;
    std::int32_t cameraOldTag = 0;
    std::int32_t coinsColledted = 0;
    float mf_TimerToCalculateXP = 0;
    float mf_TimerTargetToCalculateXP = 1.0f;
    std::int32_t mi_XPPoint = 0;
    engine::UiText* _XPText = nullptr;
    std::int32_t requiredXP1 = 0;
    std::int32_t requiredXP2 = 0;
    std::int32_t requiredXP3 = 0;
    std::int32_t unlockedStars = 0;
    std::int32_t previousStarsCount = 0;
    engine::GameObject* _star1 = nullptr;
    engine::GameObject* _star2 = nullptr;
    engine::GameObject* _star3 = nullptr;
    ButtonAnims* _LevelComplete = nullptr;
    ButtonAnims* _LevelFailed = nullptr;
    ButtonAnims* _Pause = nullptr;
    engine::Transform* _GamePlayUI = nullptr;
    engine::GameObject* _LC_S1 = nullptr;
    engine::GameObject* _LC_S2 = nullptr;
    engine::GameObject* _LC_S3 = nullptr;
    engine::GameObject* _LC_XP1 = nullptr;
    engine::GameObject* _LC_XP2 = nullptr;
    engine::GameObject* _LC_XP3 = nullptr;
    engine::GameObject* _LC_XP = nullptr;
    engine::GameObject* _LC_Rewards = nullptr;
    engine::GameObject* _LC_LevelNo = nullptr;
    engine::GameObject* _LF_LevelNo = nullptr;
    engine::GameObject* _PauseLevelNo = nullptr;
    engine::GameObject* _LF_Title = nullptr;
    bool mb_isCrashed = false;
    // The state a delayed halt (pause or instruction) enters.
    eGAME_STATE _ExitState = eGAME_STATE::Pause;
    std::vector<StationCharacters> _StationCharacters;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Buttons, by the gameplay button table (gameplay_buttons.h).
    void OnButtonClick(const std::string& name) override;
    // "CameraButton": the tutorial's camera step when it is running, next view.
    void OnCameraButtonPressed();
    // "InsOkButton" or "Halt" while halted on an instruction.
    void ResumeFromInstruction();
    // "InsOkButton" while driving: the next step of the opening lessons, or
    // after the last one the level's clock starts.
    void OnTutorialOk();
    void OnLightClick();
    void OnPauseClick();
    void ClosePausePopUp();
    void OnNextLevelClick();
    void OnRetryClick();
    // The level again from the train's last departure (LevelRestart), through
    // the loading page as Retry goes.
    void OnRestartFromStationClick();
    void OnHomeClick();
    void OnChangeCameraButtonClick();
    void OnHornClick() override;

    // Reports from the camera, the train, the triggers and the clock.
    void StartGamePlayAfterInitialCameraPos() override;
    void OnOpeningTourLastShot() override;
    void OnStationStop() override;
    void SetSpeedLimit(int limit) override;
    void OnResetHornBool(bool isEnable) override;
    void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE direction) override;
    void OnSignalBroke() override;
    void OnStaticCameraEntry(engine::Transform* staticCamera) override;
    void OnStaticCameraExit() override;
    void OnTrainCrashed() override;
    bool IsLevelClockRunning() const override;
    void OnLevelFailed();

    // Tutorial.
    void ChangeInstructionState(e_INSTRUCTION_STATE state) override;
    void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) override;

    // Driving controls and head-up display, each frame.
    void UpdatedSpeed();
    void TouchHandler();
    void OnAccelerometerSlider();
    void OnUpdatedXPValues();
    void OnDirectionChangeSlider();
    void CalculateDirectionChange(eDIRECTION_TO_CHANGE swiped);
    void calculateStarsCountInUpdate();

    // Message line.
    // The warning line's colours.
    static constexpr engine::Color kWarningWhite{1, 1, 1, 1};
    static constexpr engine::Color kWarningRed{1, 0, 0, 1};
    static constexpr engine::Color kWarningGreen{0, 1, 0, 1};
    void SetWarningText(const std::string& text, engine::Color color, int delaySeconds);
    void disableWaringingText();

    // Camera views.
    void SetCameraBasedOnTag(int view);

    // Panels.
    void SetVisibleLayer(engine::Transform* t);
    void SetInviisbleLayer(engine::Transform* t);
    void EnablePausePopUp();
    void SetDelayOnPause();

    // Steps of start-up, station stops and the end of a level, some of them
    // deferred calls by name.
    void SetDataOnStart();
    void slideon();
    void OnStationReacheStartAniamtion();
    void CheckForLevelComplete();
    void GoAgain();
    void OnLevelCompleted();
    void DeleteCharactersAfterDelay();
    void calculateStarsAndCoinsGained();
    void EnabledLevelCompletePopUp();
    void SetXPandStarsCount();
    void EnableLevelFailedPopUp();

    // The end of a level's stars, coins, score and next level, saved as one;
    // false when the store could not keep them.
    bool saveLevelResult();

private:
    void ScheduleHalt(eGAME_STATE into, float delay);
    void retryUnsavedResult();
    void pauseWhenTheWindowIsLeft();
    std::vector<engine::GameObject*>* stationSidePassengers();
    engine::Routine hidePassengersAfter(std::vector<engine::GameObject*> passengers, float seconds);

    // The pause panel is open or opening.
    bool pauseOpen_ = false;
    // A halt (pause or instruction) is on its way, into _ExitState.
    bool haltPending_ = false;
    // The instruction of the tutorial volume last reached, and one that came
    // while the pause panel was open and waits for it to close.
    e_INSTRUCTION_STATE triggeredInstruction_ = e_INSTRUCTION_STATE::NoInstruction;
    std::optional<e_INSTRUCTION_STATE> instructionAfterPause_;
    // A level's result the store refused waits here for the next try.
    bool resultUnsaved_ = false;
    float resultRetryIn_ = 0;
    engine::GameObject* saveNotice_ = nullptr;
};

}  // namespace railhop
