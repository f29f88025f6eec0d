/*
 * Turns the settings file into a GameSettings and back, driven by two tables that tie each TOML
 * key to a member. Reading makes sure the file can be read, parses it, then walks its keys, so one
 * bad value costs a log line and the rest still count. A file damaged as a whole is moved aside,
 * or saving is barred through `writable`. Writing uses the same tables, so both directions agree
 * on the names. A caller has to look at `writable` before it saves, because writeSettingsFile is
 * not told of it.
 */
#include "content/data/settings_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "content/data/data_error.h"
#include "content/data/toml_reader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace railhop::content {
namespace fs = std::filesystem;

namespace {

struct IntField {
    std::string_view key;
    int GameSettings::*value;
    int min, max;
};
struct FlagField {
    std::string_view key;
    bool GameSettings::*value;
};

// A row here is all a whole-number setting needs to be read, clamped and written; the order of the
// rows is the order of the lines settingsText writes.
constexpr IntField kIntFields[] = {
    {"effects_volume", &GameSettings::effectsVolume, GameSettings::kMinVolume, GameSettings::kMaxVolume},
    {"music_volume", &GameSettings::musicVolume, GameSettings::kMinVolume, GameSettings::kMaxVolume},
    {"window_width", &GameSettings::windowWidth, GameSettings::kMinWidth, GameSettings::kMaxWidth},
    {"window_height", &GameSettings::windowHeight, GameSettings::kMinHeight, GameSettings::kMaxHeight},
    {"ui_scale", &GameSettings::uiScale, GameSettings::kMinUiScale, GameSettings::kMaxUiScale},
};
constexpr FlagField kFlagFields[] = {
    {"fullscreen", &GameSettings::fullscreen},
    {"vsync", &GameSettings::vsync},
    {"shadows", &GameSettings::shadows},
    {"large_hud_text", &GameSettings::largeHudText},
};
constexpr std::string_view kKeyboard = "keyboard", kController = "controller";

// One line of the log for a value the game could not take as written.
void note(const std::string& file, const toml::node& node, const std::string& message) {
    const auto& at = node.source().begin;
    engine::logWarning("settings: {}", DataError(file, static_cast<int>(at.line), static_cast<int>(at.column), message).what());
}

// An action's keys: an array of names; anything else leaves the action as it is made.
void readBindings(const toml::table& table, const std::string& file, std::string_view group,
                  std::map<std::string, std::vector<std::string>>& into) {
    for (const auto& [action, node] : table) {
        const toml::array* keys = node.as_array();
        std::vector<std::string> names;
        // The list is taken whole or not at all: for ["A", 3] the number clears `whole`, and the
        // action keeps the keys it had. An empty list is refused too.
        bool whole = keys != nullptr && !keys->empty();
        if (keys) {
            for (const toml::node& key : *keys) {
                if (const auto name = key.value_exact<std::string>(); name && !name->empty()) names.push_back(*name);
                else whole = false;
            }
        }
        if (!whole) {
            note(file, node, fmt::format("'{}' in [{}] should be a list of key names; its keys are kept", action.str(), group));
            continue;
        }
        into[std::string(action.str())] = std::move(names);
    }
}

void readFields(const toml::table& root, const std::string& file, GameSettings& s) {
    for (const auto& [key, node] : root) {
        const std::string_view name = key.str();
        if (const auto* f = std::find_if(std::begin(kIntFields), std::end(kIntFields), [&](const IntField& i) { return i.key == name; });
            f != std::end(kIntFields)) {
            // value_exact converts nothing, so 80.0 or "80" counts as the wrong kind and the
            // member keeps its value.
            const auto v = node.value_exact<int64_t>();
            if (!v) {
                note(file, node, fmt::format("'{}' should be a whole number; {} is kept", name, s.*(f->value)));
                continue;
            }
            // Clamped as 64 bits before the cast: 5000000000 comes down to f->max first, while
            // casting it first would give an unrelated int.
            const int64_t kept = std::clamp<int64_t>(*v, f->min, f->max);
            if (kept != *v) note(file, node, fmt::format("'{}' is {}; it goes from {} to {}, so {} is used", name, *v, f->min, f->max, kept));
            s.*(f->value) = static_cast<int>(kept);
        } else if (const auto* g = std::find_if(std::begin(kFlagFields), std::end(kFlagFields), [&](const FlagField& b) { return b.key == name; });
                   g != std::end(kFlagFields)) {
            const auto v = node.value_exact<bool>();
            if (!v) {
                note(file, node, fmt::format("'{}' should be true or false; {} is kept", name, s.*(g->value)));
                continue;
            }
            s.*(g->value) = *v;
        } else if ((name == kKeyboard || name == kController) && node.is_table()) {
            readBindings(*node.as_table(), file, name, name == kKeyboard ? s.keyboard : s.controller);
        } else {
            note(file, node, fmt::format("'{}' is not a setting; it is left out", name));
        }
    }
}

std::string tomlString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // A bare quote would end the TOML string and a bare backslash would start an escape, so
        // a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

void writeBindings(std::string& out, std::string_view group, const std::map<std::string, std::vector<std::string>>& keys) {
    if (keys.empty()) return;
    out += fmt::format("\n[{}]\n", group);
    for (const auto& [action, names] : keys) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + tomlString(n);
        out += fmt::format("{} = [{}]\n", tomlString(action), list);
    }
}

}  // namespace

SettingsRead readSettingsFile(const fs::path& path) {
    SettingsRead read;
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present:
    // it fails to open below and is left alone, where a plain exists() would take it for no file
    // at all.
    if (!fs::exists(fs::symlink_status(path, error))) return read;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // The test is on `in`, not `text`: inserting an empty buffer sets the fail state of `text`,
    // yet an empty file is valid TOML and gives the defaults. The regular-file check catches a
    // folder, which some platforms let a stream open.
    if (!in || !fs::is_regular_file(path, error)) {
        read.writable = false;
        read.notice = fmt::format("Your settings file {} cannot be read: it is left as it is and the defaults are used.",
                                  path.string());
        engine::logWarning("settings: {}", read.notice);
        return read;
    }
    const std::string file = path.string();
    try {
        readFields(parseToml(text.str(), file), file, read.settings);
    } catch (const DataError& damage) {
        read.settings = {};
        try {
            // Once the file is moved the path is free, so `writable` stays true and the next save
            // can start a new file there.
            const fs::path moved = engine::moveAside(path);
            engine::logWarning("settings: could not use {} ({}); moved it to {} and started from the defaults", file,
                               damage.what(), moved.string());
            read.notice = fmt::format("Your settings file was damaged: it is kept as {} and the defaults are used.",
                                      moved.filename().string());
        } catch (const std::runtime_error& e) {
            // Left where it is, it must not be written over either.
            read.writable = false;
            engine::logWarning("settings: could not use {} ({}); {}", file, damage.what(), e.what());
            read.notice = fmt::format("Your settings file {} is damaged and cannot be moved aside: the defaults are "
                                      "used and nothing is saved.", file);
        }
    }
    return read;
}

std::string settingsText(const GameSettings& s) {
    std::string out = "# Railhop's settings, as the settings page writes them.\n";
    for (const IntField& f : kIntFields) out += fmt::format("{} = {}\n", f.key, s.*(f.value));
    for (const FlagField& f : kFlagFields) out += fmt::format("{} = {}\n", f.key, s.*(f.value));
    // The groups come last because in TOML the keys after a [keyboard] header belong to that
    // table; a plain setting written below it would be read back as an action.
    writeBindings(out, kKeyboard, s.keyboard);
    writeBindings(out, kController, s.controller);
    return out;
}

void writeSettingsFile(const fs::path& path, const GameSettings& settings) {
    std::error_code error;
    // A bare file name has no parent and needs no folder. `error` goes unread: if the folder
    // cannot be made, the write after it fails and reports the path.
    if (!path.parent_path().empty()) fs::create_directories(path.parent_path(), error);
    engine::writeFileAtomically(path, settingsText(settings));
}

fs::path defaultSettingsPath() { return engine::userFolder(engine::UserFolder::Config, "railhop") / "settings.toml"; }

}  // namespace railhop::content
