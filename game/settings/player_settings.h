#pragma once

#include <functional>
#include <string>

#include "engine/core/system.h"
#include "game/settings/game_settings.h"

namespace engine {
class Runtime;
}

namespace railhop {

// The settings in force. Each change is applied at once (the sound groups'
// volumes, the display, the UI scale, the shadows, the keys) and handed to
// the saver; the HUD reads the rest (large text) from here.
class PlayerSettings final : public engine::System {
public:
    // Keeps the settings somewhere (the settings file); throws
    // std::runtime_error when it cannot.
    using Saver = std::function<void(const GameSettings&)>;

    explicit PlayerSettings(engine::Runtime& runtime) : runtime_(&runtime) {}

    const GameSettings& current() const { return current_; }
    // Counts the settings put in force (load or change).
    unsigned revision() const { return revision_; }
    // Applied without saving: what was read at start.
    void load(const GameSettings& settings);
    // Applied and saved. False, with the reason in saveError(), when the
    // saver failed: the change holds for this run all the same.
    bool change(const GameSettings& settings);
    const std::string& saveError() const { return saveError_; }
    // The player gave the window another size: it is the window's size from
    // now on, within the sizes a setting may have, and saved.
    void keepWindowSize(int width, int height);
    // No saver: nothing is kept (scripts, tests, a file that must be left alone).
    void setSaver(Saver saver) { saver_ = std::move(saver); }

private:
    void apply();
    void applyBindings();

    engine::Runtime* runtime_;
    GameSettings current_;
    unsigned revision_ = 0;
    Saver saver_;
    std::string saveError_;
    bool bindingsApplied_ = false;
    GameSettings::Keys appliedKeyboard_, appliedController_;
};

}  // namespace railhop
