#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "content/data/data_error.h"
#include "content/data/data_files.h"
#include "content/data/level_plan.h"
#include "content/data/theme_plan.h"
#include "content/data/train_plan.h"

namespace railhop::content {

inline constexpr std::string_view kTrainsFile = "content/trains.toml";
inline constexpr std::string_view kThemesFile = "content/themes.toml";
inline constexpr std::string_view kLevelsFolder = "content/levels/";

// Everything the scenes are built from, read and checked as a whole before
// any scene object is made.
struct ContentLibrary {
    std::vector<TrainPlan> trains;  // trains[0] is train 1
    std::vector<ThemePlan> themes;
    std::vector<LevelPlan> levels;  // by level number

    const ThemePlan* theme(std::string_view scene) const;
    const LevelPlan* level(int number) const;
    // The levels of the theme that have a plan, in level order.
    std::vector<const LevelPlan*> levelsOf(const ThemePlan& theme) const;
};

// Reads the trains file, the themes file and every level file among
// `files`; throws DataError at the first fault, naming file and line.
ContentLibrary loadContent(std::span<const DataFile> files);

// What checking the data files found: the library of the files that could
// be read, and each fault: the reading ones first, in the order of the files.
struct ContentCheck {
    ContentLibrary library;
    std::vector<DataError> faults;
    bool loads = false;  // whether loadContent takes the files: none of the faults is a reading one
};

// Reads as loadContent does but goes on past a broken file (one fault per
// file), and then asks what the game starts without but no level should
// ship without: that `level` (every level when none is given) has the file
// its theme lists it under, and that its three-star XP is within what a
// drive can earn.
ContentCheck checkContent(std::span<const DataFile> files, std::optional<int> level = std::nullopt);

}  // namespace railhop::content
