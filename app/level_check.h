#pragma once

#include <optional>
#include <span>
#include <vector>

#include "content/data/data_error.h"
#include "content/data/data_files.h"

namespace railhop {

struct LaunchOptions;

// Each leg's allowance gives the slowest train at least this much more time
// than the autopilot needs for it.
inline constexpr float kLegMargin = 1.15f;

// Checks the data files: what reading finds in every file (the game refuses
// all of its levels for any of it), what checkContent asks of `level` (of
// every level when none is given), and unless `drive` is false each such
// level built (checkBuiltLevel) and, when it was built sound, driven by the
// autopilot at its own pace with the slowest train, every leg against its
// allowance. Every fault
// found, each naming its file, line and column. The drives wait until
// every file reads, as the game does.
std::vector<content::DataError> checkLevels(std::span<const content::DataFile> files, std::optional<int> level,
                                            bool drive);

// --check-levels: the game's own data files checked, each fault on stderr
// and one summary line on stdout when there is none; the exit code.
int runLevelCheck(const LaunchOptions& options);

}  // namespace railhop
