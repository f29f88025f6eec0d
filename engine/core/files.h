#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The player's own folders, as the XDG base directories place them.
enum class UserFolder {
    Data,    // $XDG_DATA_HOME, else ~/.local/share: saved progress
    Config,  // $XDG_CONFIG_HOME, else ~/.config: settings
};

// That folder for the application (APP under it), created when missing.
// Throws std::invalid_argument when appFolder is not a plain folder name
// (empty, ".", ".." or with a slash), std::runtime_error when no place can be had.
std::filesystem::path userFolder(UserFolder kind, std::string_view appFolder);

// Renames a damaged file to "<path>.damaged-YYYYMMDD-HHMMSS" beside it (with
// "-2", "-3", ... when that name is taken), never over another file, and
// returns the new name. Throws std::runtime_error naming both when it cannot.
std::filesystem::path moveAside(const std::filesystem::path& path);

// Replaces the file's content so that a reader, or the disk after a crash,
// holds either the old file or the whole new one: the text goes to a
// temporary file beside it, flushed to the disk, which is then renamed over
// it. Throws std::runtime_error naming the path, and leaves the old file as it
// was, when it cannot.
void writeFileAtomically(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
