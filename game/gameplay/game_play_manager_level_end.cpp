// Station stops, the end of a level and the panel buttons that leave it.

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/front_end_state.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_restart.h"
#include "game/gameplay/scene_lookup.h"
#include "game/gameplay/service_calls.h"
#include "game/services/button_anims.h"
#include "game/train/character_anim_selector.h"
#include "game/train/sound_controller.h"
#include "game/train/train_movement_script.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using State = eGAME_STATE;

constexpr int kStationView = 2;
constexpr int kCrashView = 10;
// One constant serves as both the length of the walk to the doors and the wait before
// CheckForLevelComplete, so a longer walk also holds the train longer.
constexpr float kBoardingSeconds = 6.0f;
constexpr float kWalkDelay = 0.1f;
// Counted from the start of the stop, like kBoardingSeconds: when more stops remain, the train is
// released at 6 s and the passengers are switched off at 12 s.
constexpr float kHidePassengersSeconds = 12.0f;
constexpr float kDoorPointReach = 1000.0f;
constexpr float kGoAgainDelay = 1.0f;
constexpr int kGoAgainRiseDelay = 3;
constexpr float kPanelFiguresDelay = 0.5f;
constexpr float kFailurePanelDelay = 0.5f;
constexpr float kStarPopSeconds = 0.1f;
constexpr float kResultRetrySeconds = 3;
const engine::Vec3 kStarPopScale{1.5f, 1.5f, 0.5f};

// Tested before the vector lookups by station number. The index is signed, so the -1 that GoAgain
// gets while _iStationNo is 0 is refused here instead of becoming a huge size_t.
template <typename T>
bool inRange(const std::vector<T>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size());
}

// Adds without wrapping round: a damaged store near the int limit stays there.
int saturatingAdd(int a, int b) {
    // The sum is made in 64 bits because overflow of a signed int is undefined. 2147483000 + 1000
    // gives 2147484000 here, which the clamp brings down to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// The door point nearest to the passenger within reach; the first of equals.
engine::GameObject* nearestDoorPoint(const engine::GameObject& passenger,
                                     const std::vector<engine::GameObject*>& points) {
    engine::GameObject* nearest = nullptr;
    // Starting from the reach lets one comparison do both jobs. With points at 1200, 40 and 40,
    // the first is refused, the second is taken and the third, not being nearer, changes nothing.
    // If no point passes, the result is null.
    float best = kDoorPointReach;
    const engine::Vec3 from = passenger.transform().position();
    for (engine::GameObject* point : points) {
        if (!point) continue;
        const float d = glm::distance(from, point->transform().position());
        if (d < best) {
            best = d;
            nearest = point;
        }
    }
    return nearest;
}
}  // namespace

void GamePlayManager::OnStationStop() {
    // Kept before the view changes, so that CheckForLevelComplete can go back to it when the train
    // drives on.
    cameraOldTag = iCameraCurrentView;
    SetWarningText("Station Reached", kWarningGreen, 0);
    SetCameraBasedOnTag(kStationView);
    // GameTimerHandler counts only in the GamePlay state, so the level clock stands still until
    // CheckForLevelComplete sets that state again.
    G::mGameState = State::Station;
    if (TrainMovementScript* train = TrainMovementScript::Instance) train->OpenDoor();
    OnStationReacheStartAniamtion();
    invoke(&GamePlayManager::CheckForLevelComplete, kBoardingSeconds);
}

// Points into the manager's own lists, not at a copy, and follows _iStationNo: once that moves on,
// the same call gives the next station's passengers. Null means that there is no entry for the
// station; an empty list is not null.
std::vector<engine::GameObject*>* GamePlayManager::stationSidePassengers() {
    if (!inRange(_StationCharacters, _iStationNo)) return nullptr;
    StationCharacters& station = _StationCharacters[static_cast<size_t>(_iStationNo)];
    return mb_IsStationLeftSide ? &station._characterInStationLeftSide : &station._characterInStationRightSide;
}

// Sends the passengers to the door points on the platform's side of the train. Without a station
// entry, a train or door points nobody moves. A passenger with no door in reach stays put but is
// still switched off later with the rest.
void GamePlayManager::OnStationReacheStartAniamtion() {
    std::vector<engine::GameObject*>* passengers = stationSidePassengers();
    TrainMovementScript* train = TrainMovementScript::Instance;
    if (!passengers || !train) return;
    const std::vector<engine::GameObject*>& doors =
        mb_IsStationLeftSide ? train->_LeftSideDoorPoints : train->_RightSideDoorPoints;
    if (doors.empty()) return;

    auto* tweens = runtime().system<engine::TweenSystem>();
    for (engine::GameObject* passenger : *passengers) {
        if (!passenger) continue;
        engine::GameObject* door = nearestDoorPoint(*passenger, doors);
        if (!door) continue;
        if (auto* anim = passenger->getComponent<CharacterAnimSelector>()) {
            anim->SetAllStateFalse();
            anim->walk = true;
            anim->NormalWalk = true;
            anim->_changeState = true;
        }
        if (tweens) {
            // The door's position is read once, as the walk begins, so the train has to stand
            // still until the walk is over.
            tweens->move(*passenger, door->transform().position(), kBoardingSeconds)
                .setDelay(kWalkDelay)
                .setEase(engine::Ease::Linear)
                .setOrientToPath();
        }
    }
    startRoutine(hidePassengersAfter(*passengers, kHidePassengersSeconds));
}

// The list is taken by value so that the coroutine owns it across the wait. Looking it up again on
// waking would give the wrong passengers, since _iStationNo has normally moved on by then.
engine::Routine GamePlayManager::hidePassengersAfter(std::vector<engine::GameObject*> passengers, float seconds) {
    co_await engine::waitSeconds(seconds);
    for (engine::GameObject* passenger : passengers) {
        if (passenger) passenger->setActive(false);
    }
}

// Ends the stop once boarding is over. With mi_NoOfStops at 3, the first two stops leave 2 and 1
// and prepare the next leg; the third leaves 0 and completes the level. On that last stop
// _iStationNo stays as it is, which DeleteCharactersAfterDelay relies on.
void GamePlayManager::CheckForLevelComplete() {
    if (!_scrLevelData) return;
    _scrLevelData->mi_NoOfStops -= 1;
    if (_scrLevelData->mi_NoOfStops <= 0) {
        if (SoundController* sound = SoundController::Instance) sound->PlayLevelComplete();
        OnLevelCompleted();
        return;
    }
    if (TrainMovementScript* train = TrainMovementScript::Instance) train->CloseDoor();
    // The trigger and the road blocker are looked up before the increment below, while _iStationNo
    // still names the station just served.
    if (inRange(_StationTrigger, _iStationNo) && _StationTrigger[static_cast<size_t>(_iStationNo)])
        _StationTrigger[static_cast<size_t>(_iStationNo)]->setEnabled(false);
    if (inRange(_StationRoadBlocker, _iStationNo) && _StationRoadBlocker[static_cast<size_t>(_iStationNo)])
        _StationRoadBlocker[static_cast<size_t>(_iStationNo)]->setActive(false);
    ++_iStationNo;
    SetCameraBasedOnTag(cameraOldTag);
    // The next leg gets its full allowance, whatever was left of this one.
    GameTimerHandler* timer = GameTimerHandler::Instance;
    // Uses the index already moved on: leaving station 0 reads entry 1. If the list has no such
    // entry, the clock goes on from what was left.
    if (timer && inRange(_scrLevelData->mf_TimeInSec, _iStationNo))
        timer->UpdateTime(_scrLevelData->mf_TimeInSec[static_cast<size_t>(_iStationNo)]);
    G::mGameState = State::GamePlay;
    invoke(&GamePlayManager::GoAgain, kGoAgainDelay);
    // Marked last, when the station number, the clock and the game state already describe the new
    // leg.
    if (auto* restart = runtime().system<LevelRestart>()) restart->markDeparture();
}

// Runs a second after CheckForLevelComplete has moved _iStationNo on, so the station left behind
// is one lower. The trigger's parent is switched off, and with it everything placed under that
// station.
void GamePlayManager::GoAgain() {
    SetWarningText("Go Ahead for Next Station", kWarningWhite, kGoAgainRiseDelay);
    const int left = _iStationNo - 1;
    if (!inRange(_StationTrigger, left) || !_StationTrigger[static_cast<size_t>(left)]) return;
    if (engine::Transform* station = _StationTrigger[static_cast<size_t>(left)]->transform().parent())
        station->gameObject().setActive(false);
}

// The order matters: saveLevelResult, reached through calculateStarsAndCoinsGained, stores
// iNextLevelToUnlock, so that is set first. On the last level it stays put: at level 20 of 20,
// min(21, 20) gives 20.
void GamePlayManager::OnLevelCompleted() {
    DeleteCharactersAfterDelay();
    G::iNextLevelToUnlock = std::min(G::iCurrentLevel + 1, G::iTotalLevels);
    calculateStarsAndCoinsGained();
    EnabledLevelCompletePopUp();
}

// Acts at once and only deactivates the objects. On the last stop it runs before
// hidePassengersAfter wakes, so the platform is already empty when the panel opens.
void GamePlayManager::DeleteCharactersAfterDelay() {
    std::vector<engine::GameObject*>* passengers = stationSidePassengers();
    if (!passengers) return;
    for (engine::GameObject* passenger : *passengers) {
        if (passenger) passenger->setActive(false);
    }
}

// Takes unlockedStars as already decided and only picks the reward for it; a count outside 1 to 3
// earns no coins. The coins must be set before saveLevelResult, which adds them to the stored
// totals.
void GamePlayManager::calculateStarsAndCoinsGained() {
    coinsColledted = 0;
    if (_scrLevelData) {
        if (unlockedStars == 3) coinsColledted = _scrLevelData->mi_CoinReward3;
        if (unlockedStars == 2) coinsColledted = _scrLevelData->mi_CoinReward2;
        if (unlockedStars == 1) coinsColledted = _scrLevelData->mi_CoinReward1;
    }
    saveLevelResult();
    invoke(&GamePlayManager::SetXPandStarsCount, kPanelFiguresDelay);
}

// Adds the coins to whatever totals the store holds, so call it again only while resultUnsaved_ is
// set: after a successful save, another call would pay the same reward twice.
bool GamePlayManager::saveLevelResult() {
    auto* prefs = runtime().system<engine::Preferences>();
    // With no preferences system there is nothing to retry, so this counts as saved and shows no
    // notice.
    if (!prefs) return true;
    engine::PreferenceStore& store = prefs->store();
    // All of it or none: a crash or a full disk part way must not leave, say,
    // the stars saved and the coins not.
    engine::PreferenceBatch result(store);
    const std::string key = starsGainedInLevelKey(G::iCurrentLevel);
    // Keeps the best result: with 3 stars stored, a replay that earns 1 leaves the 3.
    if (store.getInt(key, 0) < unlockedStars) store.setInt(key, unlockedStars);
    recomputeTotalStars(store);
    store.setInt(G::sTotalCoinsAvaliable, saturatingAdd(store.getInt(G::sTotalCoinsAvaliable, 0), coinsColledted));
    store.setInt(G::sTotalScoreInGame, saturatingAdd(store.getInt(G::sTotalScoreInGame, 0), coinsColledted));
    store.setInt(kTotalLevelsToUnlockKey, G::iNextLevelToUnlock);
    const bool saved = result.commit();
    // A read-only store will refuse the next try too, so this case gets its own notice and, below,
    // no retry.
    if (!saved && store.readOnly()) {
        setText(saveNotice_, "Progress is read-only: this result is not saved.");
    } else if (!saved) {
        setText(saveNotice_, "Progress could not be saved. Trying again...");
    } else if (resultUnsaved_) {
        setText(saveNotice_, "Progress saved.");
    }
    // Updated only after the notices, because "Progress saved." must appear only when the previous
    // try had failed, and until here the flag still tells of that try.
    resultUnsaved_ = !saved && !store.readOnly();
    resultRetryIn_ = kResultRetrySeconds;
    return saved;
}

// While the level's panel shows, on the real clock: the game may be paused.
void GamePlayManager::retryUnsavedResult() {
    // saveLevelResult sets the countdown back to 3 seconds whether it succeeds or not, so failed
    // tries are spaced out instead of coming every frame.
    resultRetryIn_ -= runtime().time().unscaledDeltaTime;
    if (resultRetryIn_ <= 0) saveLevelResult();
}

void GamePlayManager::EnabledLevelCompletePopUp() {
    SetVisibleLayer(_LevelComplete ? &_LevelComplete->transform() : nullptr);
    SetInviisbleLayer(_GamePlayUI);
    G::mGameState = State::LevelComplete;
    if (_LevelComplete) _LevelComplete->CallAllAnims();
    submitScore(runtime());
}

void GamePlayManager::SetXPandStarsCount() {
    LevelSelectionRecord::FromComplete = true;
    for (engine::GameObject* text : {_LC_XP1, _LC_XP2, _LC_XP3}) setText(text, "");
    setText(_LC_XP, std::to_string(mi_XPPoint));
    setText(_LC_Rewards, std::to_string(coinsColledted));
    setImageEnabled(_LC_S1, unlockedStars >= 1);
    setImageEnabled(_LC_S2, unlockedStars >= 2);
    setImageEnabled(_LC_S3, unlockedStars == 3);
    auto* tweens = runtime().system<engine::TweenSystem>();
    for (engine::GameObject* star : {_LC_S1, _LC_S2, _LC_S3}) {
        if (!star || !tweens) continue;
        // Read before the pop scale overwrites it, since the tween springs back to it: a star at
        // 1, 1, 1 jumps to 1.5, 1.5, 0.5 and returns within a tenth of a second.
        const engine::Vec3 own = star->transform().localScale();
        star->transform().setLocalScale(kStarPopScale);
        tweens->scale(*star, own, kStarPopSeconds).setEase(engine::Ease::Spring);
    }
}

void GamePlayManager::OnLevelFailed() {
    // The caller must set LevelFailed first, as GameTimerHandler::update does; in any other state
    // the call ends here, with no sound, camera change or panel.
    if (G::mGameState != State::LevelFailed) return;
    SetCameraBasedOnTag(kCrashView);
    if (SoundController* sound = SoundController::Instance) sound->PlayLevelFailed();
    G::mGameState = State::LevelFailed;
    invoke(&GamePlayManager::EnableLevelFailedPopUp, kFailurePanelDelay);
    mb_IsBreak = true;
}

void GamePlayManager::OnTrainCrashed() {
    // Set before the call because the panel, half a second later, picks its title by this flag;
    // the clock clears it for a time-out.
    mb_isCrashed = true;
    OnLevelFailed();
}

void GamePlayManager::EnableLevelFailedPopUp() {
    _LF_Title = find("LF_Title");
    // Checked again because the state may have changed during the delay since OnLevelFailed.
    if (G::mGameState != State::LevelFailed) return;
    setText(_LF_Title, mb_isCrashed ? "Crashed !" : "Time Out !");
    SetVisibleLayer(_LevelFailed ? &_LevelFailed->transform() : nullptr);
    SetInviisbleLayer(_GamePlayUI);
    G::mGameState = State::LevelFailed;
    _ExitState = State::LevelFailed;
    if (_LevelFailed) _LevelFailed->CallAllAnims();
}

void GamePlayManager::OnNextLevelClick() {
    // A last try before the scene and the result it holds are gone.
    if (resultUnsaved_) saveLevelResult();
    G::iCurrentLevel += 1;
    // Wraps round after the last level: from 20 of 20 the count goes to 21 and then to 1.
    if (G::iCurrentLevel > G::iTotalLevels) G::iCurrentLevel = 1;
    G::sSceneToBeLoaded = "TrainSelection";
    runtime().loadScene("LoadingScene");
}

void GamePlayManager::OnRetryClick() {
    if (resultUnsaved_) saveLevelResult();
    // Retry is also on the pause panel, so normal speed is restored before the next scene loads.
    runtime().time().timeScale = 1;
    G::sSceneToBeLoaded = LevelSelectionRecord::PlayingTheme;
    runtime().loadScene("LoadingScene");
}

void GamePlayManager::OnRestartFromStationClick() {
    // Asked outside a level it is a plain Retry.
    if (auto* restart = runtime().system<LevelRestart>()) restart->request();
    OnRetryClick();
}

void GamePlayManager::OnHomeClick() {
    if (resultUnsaved_) saveLevelResult();
    runtime().time().timeScale = 1;
    G::sSceneToBeLoaded = "Menu";
    runtime().loadScene("LoadingScene");
}

}  // namespace railhop
