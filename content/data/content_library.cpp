/*
 * Reads the data files into one library and reports what is wrong with them. readAll does the
 * reading for both entry points, collecting faults instead of stopping: loadContent throws the
 * first of them, while checkContent keeps them all and adds checks across files. Trains and themes
 * are read before the levels, because each level is checked against the themes. Lookups return
 * pointers into the library's own vectors, which hold only while the library lives and those
 * vectors are unchanged.
 */
#include "content/data/content_library.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/core/scoring.h"

namespace railhop::content {
namespace {

// Gives the first file of exactly that name, or null; the pointer is into the caller's span.
const DataFile* find(std::span<const DataFile> files, std::string_view name) {
    for (const DataFile& f : files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// A level file belongs to the theme it names, which must list it.
void checkTheme(const LevelPlan& plan, const ContentLibrary& library) {
    const ThemePlan* theme = library.theme(plan.theme);
    if (!theme) {
        throw DataError(plan.file, plan.themeLine, 1,
                        fmt::format("names the theme '{}', which {} does not have", plan.theme, kThemesFile));
    }
    if (std::find(theme->levels.begin(), theme->levels.end(), plan.level) == theme->levels.end()) {
        throw DataError(plan.file, plan.levelLine, 1,
                        fmt::format("is level {}, which the theme '{}' does not hold (see {}:{})", plan.level,
                                    plan.theme, kThemesFile, theme->line));
    }
}

// Reads every file, keeping the first fault of each; a level's theme is
// looked up only when the themes file could be read.
ContentCheck readAll(std::span<const DataFile> files) {
    ContentCheck check;
    ContentLibrary& library = check.library;
    // Runs one reading step and tells whether it succeeded. Only a DataError becomes a fault; any
    // other exception passes through to the caller.
    const auto attempt = [&](const auto& read) {
        try {
            read();
            return true;
        } catch (const DataError& e) {
            check.faults.push_back(e);
            return false;
        }
    };
    const auto readFile = [&](std::string_view name, const auto& parse) {
        const DataFile* f = find(files, name);
        if (!f) {
            check.faults.emplace_back(std::string(name), 0, 0, "is missing");
            return false;
        }
        return attempt([&] { parse(*f); });
    };
    readFile(kTrainsFile, [&](const DataFile& f) { library.trains = parseTrains(f.text, f.name); });
    // Remembered because a themes file that failed leaves library.themes empty, and checkTheme
    // would then blame every level for a theme that is merely unread.
    const bool themes =
        readFile(kThemesFile, [&](const DataFile& f) { library.themes = parseThemes(f.text, f.name); });

    for (const DataFile& f : files) {
        if (!f.name.starts_with(kLevelsFolder) || !f.name.ends_with(".toml")) continue;
        attempt([&] {
            LevelPlan plan = parseLevel(f.text, f.name);
            // The first file to claim a number keeps it and later ones become faults. A plan that
            // fails here or in checkTheme never reaches the library.
            if (const LevelPlan* twin = library.level(plan.level)) {
                throw DataError(f.name, plan.levelLine, 1,
                                fmt::format("is level {}, as {} is already", plan.level, twin->file));
            }
            if (themes) checkTheme(plan, library);
            library.levels.push_back(std::move(plan));
        });
    }
    // Files come in any order; levelsOf relies on this sort for its level order.
    std::sort(library.levels.begin(), library.levels.end(),
              [](const LevelPlan& a, const LevelPlan& b) { return a.level < b.level; });
    return check;
}

}  // namespace

const ThemePlan* ContentLibrary::theme(std::string_view scene) const {
    for (const ThemePlan& t : themes) {
        if (t.scene == scene) return &t;
    }
    return nullptr;
}

const LevelPlan* ContentLibrary::level(int number) const {
    for (const LevelPlan& l : levels) {
        if (l.level == number) return &l;
    }
    return nullptr;
}

std::vector<const LevelPlan*> ContentLibrary::levelsOf(const ThemePlan& theme) const {
    std::vector<const LevelPlan*> found;
    for (const LevelPlan& l : levels) {
        if (l.theme == theme.scene) found.push_back(&l);
    }
    return found;
}

ContentLibrary loadContent(std::span<const DataFile> files) {
    ContentCheck check = readAll(files);
    // The first fault follows the reading order: trains, then themes, then the levels as they
    // stand in files.
    if (!check.faults.empty()) throw check.faults.front();
    return std::move(check.library);
}

ContentCheck checkContent(std::span<const DataFile> files, std::optional<int> level) {
    ContentCheck check = readAll(files);
    // Must be set before the checks below add faults of their own, which do not stop loadContent.
    check.loads = check.faults.empty();
    const ContentLibrary& library = check.library;
    const auto asked = [&](int number) { return !level || number == *level; };
    bool listed = false;
    for (const ThemePlan& theme : library.themes) {
        for (size_t i = 0; i < theme.levels.size(); ++i) {
            const int number = theme.levels[i];
            if (!asked(number)) continue;
            listed = true;
            // A file of that name that cannot be read has its own fault already.
            const std::string file = fmt::format("{}level_{:02}.toml", kLevelsFolder, number);
            // Level 7 is looked for as level_07.toml, but a level read from a file of another name
            // counts too.
            if (library.level(number) || find(files, file)) continue;
            check.faults.emplace_back(std::string(kThemesFile), theme.levelPlaces[i],
                                      fmt::format("'{}' lists level {}, but no level file is level {} (write {})",
                                                  theme.scene, number, number, file));
        }
    }
    // Speaks up only when themes were read; with none, the themes file's own fault would be
    // repeated as a misleading one.
    if (level && !listed && !library.themes.empty() && !library.level(*level)) {
        check.faults.emplace_back(
            std::string(kThemesFile), 0, 0,
            fmt::format("no theme lists level {}, and no level file is level {}", *level, *level));
    }
    for (const LevelPlan& plan : library.levels) {
        // Asking for exactly the most a drive can earn is still allowed.
        if (!asked(plan.level) || plan.maxXp <= plan.mostXp()) continue;
        check.faults.emplace_back(
            plan.file, plan.xpPlace,
            fmt::format("three stars ask for {} XP, but a drive can earn at most {}: {} a second of the legs' {} s "
                        "and {} for each of its {} horn zones",
                        plan.maxXp, plan.mostXp(), kDrivingXP, plan.allowance(), kHornXP,
                        plan.crossings.size()));
    }
    return check;
}

}  // namespace railhop::content
