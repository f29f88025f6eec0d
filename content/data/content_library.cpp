#include "content/data/content_library.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/data/data_error.h"

namespace railhop::content {
namespace {

const DataFile& required(std::span<const DataFile> files, std::string_view name) {
    for (const DataFile& f : files) {
        if (f.name == name) return f;
    }
    throw DataError(std::string(name), 0, 0, "is missing");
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
    ContentLibrary library;
    const DataFile& trains = required(files, kTrainsFile);
    library.trains = parseTrains(trains.text, trains.name);
    const DataFile& themes = required(files, kThemesFile);
    library.themes = parseThemes(themes.text, themes.name);

    for (const DataFile& f : files) {
        if (!f.name.starts_with(kLevelsFolder) || !f.name.ends_with(".toml")) continue;
        LevelPlan plan = parseLevel(f.text, f.name);
        if (const LevelPlan* twin = library.level(plan.level)) {
            throw DataError(f.name, plan.levelLine, 1,
                            fmt::format("is level {}, as {} is already", plan.level, twin->file));
        }
        const ThemePlan* theme = library.theme(plan.theme);
        if (!theme) {
            throw DataError(f.name, plan.themeLine, 1,
                            fmt::format("names the theme '{}', which {} does not have", plan.theme, kThemesFile));
        }
        if (std::find(theme->levels.begin(), theme->levels.end(), plan.level) == theme->levels.end()) {
            throw DataError(f.name, plan.levelLine, 1,
                            fmt::format("is level {}, which the theme '{}' does not hold (see {}:{})", plan.level,
                                        plan.theme, kThemesFile, theme->line));
        }
        library.levels.push_back(std::move(plan));
    }
    std::sort(library.levels.begin(), library.levels.end(),
              [](const LevelPlan& a, const LevelPlan& b) { return a.level < b.level; });
    return library;
}

}  // namespace railhop::content
