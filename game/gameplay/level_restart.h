#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/shared_state.h"
#include "engine/core/system.h"
#include "engine/input/input_recording.h"
#include "game/settings/game_settings.h"

namespace engine {
class Runtime;
}

namespace railhop {

class PlayerSettings;

// "Restart from last station". From the first frame of each level it keeps
// the player's input, frame by frame, and notes the frame in which the
// train last left a station: the frame in which the stop ended and the
// state went back to driving. Asked to restart, it waits for the level to
// load again and plays those frames through at full speed, undrawn and
// silent, from the shared game state the level first began with; the run
// is deterministic, so the clock, XP, passengers, traffic, signals and the
// train are then as they were when the train left, and the player drives on
// from there. The replayed frames stay the start of the level's input, so a
// later restart works the same. Before the first departure a restart plays
// the level from its start, as Retry does. What is no part of the level is
// left as the player has it: the sound switch stays as last set, and neither
// an advertisement card nor the settings page shows while the level is
// played again (so the level's input leaves out what they took the first
// time). The keys and the interface size the player changed on the way are
// changed again at the frames they were, so every key and tap does what it
// did then; afterwards the player's settings are as they are now. The replay starts with
// nothing held, as a level does after the loading page, and hands over with
// nothing held: the player takes the controls afresh.
class LevelRestart final : public engine::System {
public:
    // Enough frames for a quarter of an hour at 60 a second, kept from the start.
    static constexpr size_t kReservedFrames = 15 * 60 * 60;

    explicit LevelRestart(engine::Runtime& runtime) : runtime_(runtime) {}

    // The train leaves a station (called by the gameplay manager).
    void markDeparture();
    // The frames a restart now would play through; 0 before the first departure.
    size_t departureFrame() const { return departure_; }
    // The level is to come back to its last departure when it next loads (the
    // caller loads it). False, and nothing asked, outside a level.
    bool request();
    bool requested() const { return requested_; }

    // After Input's: what an advertisement card or the settings page took is
    // no part of the level.
    void input() override;
    void endFrame() override;
    void sceneArriving(engine::Scene& scene) override;
    void sceneArrived(engine::Scene& scene) override;

private:
    void beginLevel(const std::string& scene);
    void comeBack();
    void stopRecording();
    // An advertisement card or the settings page is over the level.
    bool covered() const;
    void noteSettings();
    void replaySettings(PlayerSettings& settings, const GameSettings& players, size_t frame, size_t& next) const;

    engine::Runtime& runtime_;
    engine::InputRecording recording_;
    bool recordingAttached_ = false;
    // The level being kept: its scene, and how things stood as it arrived.
    std::string levelScene_;
    std::optional<engine::SharedStateSnapshot> arriving_, levelStart_;
    float arrivingTimeScale_ = 1, levelTimeScale_ = 1;
    double arrivingRemainder_ = 0, levelRemainder_ = 0;
    int levelSoundSwitch_ = 0;
    engine::Vec2 levelScreen_{0};
    size_t departure_ = 0;
    bool requested_ = false;
    bool replaying_ = false;
    long long replayedDepartureFrame_ = -1;
    // A card or the settings page covers the game: the touches and keys that
    // begin under it go to them, and a replay, which shows neither, must not
    // have them.
    bool coverUp_ = false;
    std::set<int> coverTouches_;
    std::set<std::string> coverKeys_;
    // The settings in force from each frame of the level's input on, the
    // first from its start; the revision last noted.
    std::vector<std::pair<size_t, GameSettings>> settingsFrom_;
    unsigned settingsRevision_ = 0;
};

}  // namespace railhop
