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
#include "game/settings/player_settings.h"
#include "game/settings/settings_page.h"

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

// While a level is played again: no card or settings page opens, and the
// departures it reaches are its own.
class Replaying {
public:
    Replaying(bool& replaying, AdProvider* ads) : replaying_(replaying), ads_(ads) {
        replaying_ = true;
        if (ads_) ads_->setHeld(true);
        if (SettingsPage::Instance) SettingsPage::Instance->setHeld(true);
    }
    ~Replaying() {
        replaying_ = false;
        if (ads_) ads_->setHeld(false);
        if (SettingsPage::Instance) SettingsPage::Instance->setHeld(false);
    }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    bool& replaying_;
    AdProvider* ads_;
};

}  // namespace

bool LevelRestart::covered() const {
    const AdProvider* ads = runtime_.system<AdProvider>();
    return (ads && ads->cardShowing()) || (SettingsPage::Instance && SettingsPage::Instance->isOpen());
}

void LevelRestart::endFrame() {
    coverUp_ = recordingAttached_ && covered();
    if (recordingAttached_) noteSettings();
}

void LevelRestart::noteSettings() {
    const auto* settings = runtime_.system<PlayerSettings>();
    if (!settings || settings->revision() == settingsRevision_) return;
    settingsRevision_ = settings->revision();
    // From the next frame on; a change within the same frame replaces the last.
    const size_t from = recording_.frames().size();
    if (!settingsFrom_.empty() && settingsFrom_.back().first == from) settingsFrom_.pop_back();
    settingsFrom_.emplace_back(from, settings->current());
}

// The keys and interface size the level had at `frame`, over the player's
// other settings of now; `next` is the first noted change not yet made.
void LevelRestart::replaySettings(PlayerSettings& settings, const GameSettings& players, size_t frame,
                                  size_t& next) const {
    bool changed = false;
    GameSettings then = players;
    while (next < settingsFrom_.size() && settingsFrom_[next].first <= frame) {
        const GameSettings& noted = settingsFrom_[next++].second;
        then.keyboard = noted.keyboard;
        then.controller = noted.controller;
        then.uiScale = noted.uiScale;
        changed = true;
    }
    if (changed) settings.load(then);
}

void LevelRestart::input() {
    if (!recordingAttached_ || (!coverUp_ && coverTouches_.empty() && coverKeys_.empty())) return;
    using Kind = engine::InputEvent::Kind;
    recording_.dropFromLastFrame([this](const engine::InputEvent& e) {
        switch (e.kind) {
            case Kind::TouchBegan:
                if (coverUp_) coverTouches_.insert(e.id);
                return coverUp_;
            case Kind::TouchMoved: return coverTouches_.count(e.id) > 0;
            case Kind::TouchEnded:
            case Kind::TouchCanceled: return coverTouches_.erase(e.id) > 0;
            case Kind::KeyDown:
                if (coverUp_) coverKeys_.insert(e.key);
                return coverUp_;
            case Kind::KeyUp: return coverKeys_.erase(e.key) > 0;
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
    while (settingsFrom_.size() > 1 && settingsFrom_.back().first > departure_) settingsFrom_.pop_back();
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
    coverTouches_.clear();
    coverKeys_.clear();
    recording_ = engine::InputRecording(runtime_.time());
    recording_.reserve(kReservedFrames);
    settingsFrom_.clear();
    settingsRevision_ = 0;
    if (const auto* settings = runtime_.system<PlayerSettings>()) {
        settingsRevision_ = settings->revision();
        settingsFrom_.emplace_back(0, settings->current());
    }
    if (auto* input = runtime_.system<engine::Input>()) {
        levelScreen_ = input->screenSize();
        input->record(recording_);
        recordingAttached_ = true;
    }
}

void LevelRestart::comeBack() {
    requested_ = false;
    coverTouches_.clear();
    coverKeys_.clear();
    const int playersSound = soundSwitch(runtime_);
    setSoundSwitch(runtime_, levelSoundSwitch_);
    replayedDepartureFrame_ = -1;
    // The taps played again land where they did on the screen the level had.
    if (auto* input = runtime_.system<engine::Input>()) input->setScreenSize(levelScreen_);
    const auto began = std::chrono::steady_clock::now();
    auto* settings = runtime_.system<PlayerSettings>();
    const GameSettings players = settings ? settings->current() : GameSettings{};
    size_t next = 0;
    {
        Replaying replaying(replaying_, runtime_.system<AdProvider>());
        engine::fastForward(runtime_, recording_, departure_, [&](size_t frame) {
            if (settings) replaySettings(*settings, players, frame, next);
        });
    }
    if (settings) {
        if (next > 0) settings->load(players);
        // The settings as they are now hold from here on.
        settingsRevision_ = settings->revision();
        if (settingsFrom_.empty() || settingsFrom_.back().second != players) {
            settingsFrom_.emplace_back(departure_, players);
        }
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
