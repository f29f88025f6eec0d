/*
 * Holds the current settings and pushes them into whichever engine systems exist. Loading and
 * changing both store the new values and apply them; changing then calls the saver, so a failed
 * save leaves the new values in force. A window resize is clamped and takes the same path as a
 * change. Key bindings are rebuilt from the game's defaults with the player's keys laid over them,
 * and are checked for clashes before they are set.
 */
#include "game/settings/player_settings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/display.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/ui_system.h"

namespace railhop {
namespace {

// The audio and UI systems are given fractions: 75 percent becomes 0.75.
float share(int percent) { return static_cast<float>(percent) / 100.0f; }

// The player's keys over the table's own, one device at a time; an action
// the game does not have is left out with a line.
void setAll(std::vector<engine::ControlBinding>& table, const GameSettings::Keys& keys, bool controller) {
    // Named, not bound: clang 14 lambdas cannot capture structured bindings.
    for (const auto& entry : keys) {
        const std::string& action = entry.first;
        const std::vector<std::string>& slots = entry.second;
        // No keys on this device is taken as no such action, so an action with keyboard keys alone
        // is skipped for the controller.
        if (engine::keysOf(table, action, controller).empty()) {
            engine::logWarning("settings: no action '{}' has {} keys; its keys are left out", action,
                               controller ? "controller" : "keyboard");
            continue;
        }
        // One wrong or repeated key drops the whole list for this action and device, and the
        // table's own keys stay.
        const bool fits = std::all_of(slots.begin(), slots.end(), [&](const std::string& k) {
            return engine::isControllerKey(k) == controller && std::count(slots.begin(), slots.end(), k) == 1;
        });
        if (!fits) {
            engine::logWarning("settings: the {} keys of '{}' repeat or belong to the {}; they are left out",
                               controller ? "controller" : "keyboard", action, controller ? "keyboard" : "controller");
            continue;
        }
        engine::setKeys(table, action, controller, slots);
    }
}

}  // namespace

void PlayerSettings::load(const GameSettings& settings) {
    current_ = settings;
    apply();
}

bool PlayerSettings::change(const GameSettings& settings) {
    current_ = settings;
    apply();
    // Cleared on each change, so that an old failure is not reported after a later success.
    saveError_.clear();
    if (!saver_) return true;
    try {
        saver_(current_);
        return true;
    } catch (const std::runtime_error& e) {
        saveError_ = e.what();
        engine::logWarning("settings: {}", saveError_);
        return false;
    }
}

void PlayerSettings::keepWindowSize(int width, int height) {
    GameSettings s = current_;
    s.windowWidth = std::clamp(width, GameSettings::kMinWidth, GameSettings::kMaxWidth);
    s.windowHeight = std::clamp(height, GameSettings::kMinHeight, GameSettings::kMaxHeight);
    // A size equal to the stored one, after clamping, is neither applied nor saved again. A window
    // of 500x300 is kept as 640x400.
    if (s != current_) change(s);
}

void PlayerSettings::apply() {
    // Counts even when the values are equal; the settings page compares it to know when to redraw.
    ++revision_;
    if (auto* audio = runtime_->system<engine::AudioSystem>()) {
        audio->setGroupVolume(engine::AudioGroup::Effects, share(current_.effectsVolume));
        audio->setGroupVolume(engine::AudioGroup::Music, share(current_.musicVolume));
    }
    if (auto* display = runtime_->system<engine::DisplaySystem>()) {
        display->apply({current_.fullscreen, current_.windowWidth, current_.windowHeight, current_.vsync});
    }
    if (auto* ui = runtime_->system<engine::UiSystem>()) ui->setScale(share(current_.uiScale));
    if (auto* render = runtime_->system<engine::RenderSystem>()) render->allowShadows(current_.shadows);
    applyBindings();
}

// Only when the keys changed: new bindings let go of every key held.
void PlayerSettings::applyBindings() {
    auto* bindings = runtime_->system<engine::ControlBindings>();
    if (!bindings) return;
    // The flag lets the first call through: with no rebound keys, the empty maps would already
    // compare equal.
    if (bindingsApplied_ && appliedKeyboard_ == current_.keyboard && appliedController_ == current_.controller) return;
    bindingsApplied_ = true;
    appliedKeyboard_ = current_.keyboard;
    appliedController_ = current_.controller;
    // Starts from the defaults, not the bindings in force, so an action taken out of the player's
    // maps gets its own keys back.
    std::vector<engine::ControlBinding> table = bindings->defaults();
    setAll(table, current_.keyboard, false);
    setAll(table, current_.controller, true);
    // Tested once both devices are in the table. One clash puts back the defaults for all actions,
    // while current_ still holds the player's keys.
    if (const std::vector<std::string> clashes = engine::conflicts(table); !clashes.empty()) {
        for (const std::string& clash : clashes) engine::logWarning("settings: the keys give {} at once", clash);
        engine::logWarning("settings: so every key is as the game is made");
        table = bindings->defaults();
    }
    bindings->setBindings(std::move(table));
}

}  // namespace railhop
