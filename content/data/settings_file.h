#pragma once

#include <filesystem>
#include <string>

#include "game/settings/game_settings.h"

namespace railhop::content {

// What reading the settings file gave.
struct SettingsRead {
    GameSettings settings;
    // For the player, when the file could not be used: where a damaged one
    // went, or why the file is left alone. Empty otherwise.
    std::string notice;
    // False when the file is there but could not be read: it is then never
    // written over.
    bool writable = true;
};

// Reads settings.toml. No file gives the defaults. A file that is not TOML
// is moved aside (settings.toml.damaged-...) and the defaults are used. A
// value out of its range is brought into it, and a value of the wrong kind
// or a key the game does not know is left out, each with a log line naming
// file:line:column; none of them is fatal.
SettingsRead readSettingsFile(const std::filesystem::path& path);

// The file's text: every setting, then the keys and buttons of the actions
// the player rebound.
std::string settingsText(const GameSettings& settings);

// Writes the file atomically, its folder made when missing. Throws
// std::runtime_error naming the path when it cannot.
void writeSettingsFile(const std::filesystem::path& path, const GameSettings& settings);

// $XDG_CONFIG_HOME/railhop/settings.toml, else ~/.config/railhop/settings.toml.
std::filesystem::path defaultSettingsPath();

}  // namespace railhop::content
