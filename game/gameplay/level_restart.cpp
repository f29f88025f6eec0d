#include "game/gameplay/level_restart.h"

#include <chrono>

#include "engine/app/fast_forward.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/service_calls.h"
#include "game/services/ad_provider.h"

namespace railhop {
namespace {

// The sound switch is the player's setting, not part of the level: replayed
// presses of "Sound" must not leave it other than the player last set it.
int soundSwitch(engine::Runtime& runtime) {
    auto* prefs = runtime.system<engine::Preferences>();
    return prefs ? prefs->store().getInt(GlobalVariables::sSoundsString, 0) : 0;
}

void setSoundSwitch(engine::Runtime& runtime, int value) {
    if (auto* prefs = runtime.system<engine::Preferences>()) prefs->store().setInt(GlobalVariables::sSoundsString, value);
}

// While a level is played again: no card opens, and the departures it
// reaches are its own.
class Replaying {
public:
    Replaying(bool& replaying, AdProvider* ads) : replaying_(replaying), ads_(ads) {
        replaying_ = true;
        if (ads_) ads_->setHeld(true);
    }
    ~Replaying() {
        replaying_ = false;
        if (ads_) ads_->setHeld(false);
    }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    bool& replaying_;
    AdProvider* ads_;
};

}  // namespace

bool LevelRestart::cardShowing() const {
    const AdProvider* ads = runtime_.system<AdProvider>();
    return ads && ads->cardShowing();
}

void LevelRestart::endFrame() { cardUp_ = recordingAttached_ && cardShowing(); }

void LevelRestart::input() {
    if (!recordingAttached_ || (!cardUp_ && cardTouches_.empty() && cardKeys_.empty())) return;
    using Kind = engine::InputEvent::Kind;
    recording_.dropFromLastFrame([this](const engine::InputEvent& e) {
        switch (e.kind) {
            case Kind::TouchBegan:
                if (cardUp_) cardTouches_.insert(e.id);
                return cardUp_;
            case Kind::TouchMoved: return cardTouches_.count(e.id) > 0;
            case Kind::TouchEnded:
            case Kind::TouchCanceled: return cardTouches_.erase(e.id) > 0;
            case Kind::KeyDown:
                if (cardUp_) cardKeys_.insert(e.key);
                return cardUp_;
            case Kind::KeyUp: return cardKeys_.erase(e.key) > 0;
            default: return false;
        }
    });
}

void LevelRestart::markDeparture() {
    if (replaying_) {
        replayedDepartureFrame_ = runtime_.time().frameCount;
        return;
    }
    if (recordingAttached_) departure_ = recording_.frames().size();
}

bool LevelRestart::request() {
    if (!recordingAttached_) return false;
    stopRecording();
    recording_.keepFirst(departure_);
    requested_ = true;
    return true;
}

void LevelRestart::stopRecording() {
    if (!recordingAttached_) return;
    if (auto* input = runtime_.system<engine::Input>()) input->stopRecording(recording_);
    recordingAttached_ = false;
}

void LevelRestart::sceneArriving(engine::Scene& scene) {
    // A scene the replay itself loads is part of it.
    if (replaying_) return;
    if (requested_ && scene.name() == levelScene_ && levelStart_) {
        // The level wakes again from where it first woke.
        levelStart_->restore();
        runtime_.time().timeScale = levelTimeScale_;
        runtime_.setFixedStepRemainder(levelRemainder_);
        return;
    }
    arriving_ = engine::SharedStateSnapshot::take();
    arrivingTimeScale_ = runtime_.time().timeScale;
    arrivingRemainder_ = runtime_.fixedStepRemainder();
}

void LevelRestart::sceneArrived(engine::Scene& scene) {
    if (replaying_) return;
    const bool level = GamePlayManager::Instance != nullptr;
    if (requested_ && level && scene.name() == levelScene_) {
        comeBack();
        return;
    }
    // The loading page between a restart and its level keeps the request.
    if (requested_ && !level) return;
    requested_ = false;
    stopRecording();
    if (level) beginLevel(scene.name());
}

void LevelRestart::beginLevel(const std::string& scene) {
    levelScene_ = scene;
    levelStart_ = std::move(arriving_);
    levelTimeScale_ = arrivingTimeScale_;
    levelRemainder_ = arrivingRemainder_;
    levelSoundSwitch_ = soundSwitch(runtime_);
    departure_ = 0;
    cardTouches_.clear();
    cardKeys_.clear();
    recording_ = engine::InputRecording(runtime_.time());
    recording_.reserve(kReservedFrames);
    if (auto* input = runtime_.system<engine::Input>()) {
        levelScreen_ = input->screenSize();
        input->record(recording_);
        recordingAttached_ = true;
    }
}

void LevelRestart::comeBack() {
    requested_ = false;
    cardTouches_.clear();
    cardKeys_.clear();
    const int playersSound = soundSwitch(runtime_);
    setSoundSwitch(runtime_, levelSoundSwitch_);
    replayedDepartureFrame_ = -1;
    // The taps played again land where they did on the screen the level had.
    if (auto* input = runtime_.system<engine::Input>()) input->setScreenSize(levelScreen_);
    const auto began = std::chrono::steady_clock::now();
    {
        Replaying replaying(replaying_, runtime_.system<AdProvider>());
        engine::fastForward(runtime_, recording_, departure_);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    engine::log("Restart from last station: {} frames played again in {:.0f} ms", departure_, ms);
    if (departure_ > 0 && replayedDepartureFrame_ != runtime_.time().frameCount) {
        engine::logError("Restart from last station: the level played again did not reach the departure it was to "
                         "come back to; it goes on from where it got to");
    }
    if (soundSwitch(runtime_) != playersSound) toggleSound();
    if (auto* input = runtime_.system<engine::Input>()) {
        input->record(recording_);
        recordingAttached_ = true;
        // Keys and fingers down when the train left are not the player's now.
        input->letGo();
    }
}

}  // namespace railhop
