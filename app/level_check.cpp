#include "app/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <fmt/format.h>

#include "app/autopilot_run.h"
#include "app/built_level_check.h"
#include "app/command_line.h"
#include "app/game_runtime.h"
#include "content/data/content_library.h"
#include "content/layout/line_crossing.h"
#include "content/theme/theme_scene.h"
#include "engine/core/log.h"
#include "game/gameplay/autopilot.h"

namespace railhop {
namespace {

using content::ContentLibrary;
using content::DataError;
using content::LevelPlan;
using content::TrainPlan;

// The longest allowance a level file may give a leg: the drive that
// measures the legs has it on every one, so that no clock cuts it short.
constexpr int kMeasuringLegSeconds = 3600;
// Frames a level may take to come up before the drive gives up on it.
constexpr int kLoadFrames = 600;

// The lowest top speed, the lower torque between equals.
const TrainPlan& slowestTrain(const ContentLibrary& library) {
    return *std::min_element(library.trains.begin(), library.trains.end(), [](const TrainPlan& a, const TrainPlan& b) {
        return a.topSpeed != b.topSpeed ? a.topSpeed < b.topSpeed : a.torque < b.torque;
    });
}

std::string describe(const TrainPlan& train) { return fmt::format("train {} ({})", train.number, train.name); }

// The level driven by the autopilot with `train` on a copy of the library
// whose allowances for it cannot run out; what it was built with and how
// each leg went against the level's own allowances.
std::vector<DataError> driveLevel(const ContentLibrary& library, const LevelPlan& plan, const TrainPlan& train) {
    std::vector<DataError> faults;
    const auto fault = [&](content::SourcePlace place, std::string message) {
        faults.emplace_back(plan.file, place, std::move(message));
    };
    auto measuring = std::make_shared<ContentLibrary>(library);
    for (LevelPlan& p : measuring->levels) {
        if (p.level == plan.level) p.legSeconds.assign(p.legSeconds.size(), kMeasuringLegSeconds);
    }
    LaunchOptions options;
    options.headless = true;
    options.autopilot = true;
    options.prefs = "memory";
    options.level = plan.level;
    options.train = train.number;
    options.scene = plan.theme;
    auto game = makeHeadlessRuntime(options);
    engine::Runtime& rt = game->runtime;
    content::registerThemeScenes(rt, measuring);
    const float pace = Autopilot::kCruiseShare;
    bool up = boot(*game, options);
    for (int i = 0; up && i < kLoadFrames && !engageAutopilot(pace); ++i) rt.frame(1.0f / 60);
    if (!up || !engageAutopilot(pace)) {
        fault({plan.themeLine, 1}, fmt::format("the level could not be played in the theme scene '{}'", plan.theme));
        return faults;
    }
    // A drive of a level built wrong would only stand at the fault.
    faults = checkBuiltLevel(rt, plan);
    if (!faults.empty()) return faults;

    const std::optional<AutopilotOutcome> outcome = driveToTheEnd(rt, pace);
    if (!outcome || (!outcome->won && !outcome->crashed)) {
        fault({plan.levelLine, 1}, fmt::format("the autopilot with {} did not finish the level in {} minutes",
                                               describe(train), kAutopilotGiveUpFrames / 3600));
        return faults;
    }
    const size_t legs = std::min(outcome->legSeconds.size(), plan.legSeconds.size());
    if (outcome->crashed) {
        const size_t leg = std::max<size_t>(legs, 1) - 1;
        fault(plan.legPlaces[leg],
              fmt::format("{}: the autopilot crashed {} on it", plan.legName(leg), describe(train)));
        return faults;
    }
    std::string drove;
    for (size_t i = 0; i < legs; ++i) {
        const float needed = outcome->legSeconds[i];
        const int allowed = plan.legSeconds[i];
        drove += fmt::format("{} {:.0f} s of {} s", i ? "," : "", needed, allowed);
        if (static_cast<float>(allowed) >= needed * kLegMargin) continue;
        fault(plan.legPlaces[i],
              fmt::format("{}: {}, the slowest, needs {:.0f} s for it at {:.0f} % of the limits, so it should allow "
                          "at least {:.0f} s ({:.0f} % more), not {} s",
                          plan.legName(i), describe(train), needed, pace * 100, std::ceil(needed * kLegMargin),
                          (kLegMargin - 1) * 100, allowed));
    }
    engine::log("level {} with {}:{}", plan.level, describe(train), drove);
    return faults;
}

}  // namespace

std::vector<DataError> checkLevels(std::span<const content::DataFile> files, std::optional<int> level, bool drive) {
    content::ContentCheck check = content::checkContent(files, level);
    std::vector<DataError> faults = std::move(check.faults);
    const ContentLibrary& library = check.library;
    for (const LevelPlan& plan : library.levels) {
        if (level && plan.level != *level) continue;
        if (auto crossing = content::lineCrossesItself(plan)) faults.push_back(std::move(*crossing));
    }
    // The game plays no level while a file does not read.
    if (!drive || !check.loads) return faults;
    const TrainPlan& train = slowestTrain(library);
    for (const LevelPlan& plan : library.levels) {
        if (level && plan.level != *level) continue;
        std::vector<DataError> found = driveLevel(library, plan, train);
        faults.insert(faults.end(), found.begin(), found.end());
    }
    return faults;
}

int runLevelCheck(const LaunchOptions& options) {
    const std::span<const content::DataFile> files = content::embeddedDataFiles();
    const std::vector<DataError> faults = checkLevels(files, options.level, !options.noDrive);
    for (const DataError& e : faults) std::fprintf(stderr, "%s\n", e.what());
    if (!faults.empty()) return 1;
    const size_t levelFiles = static_cast<size_t>(std::count_if(files.begin(), files.end(), [](const auto& f) {
        return f.name.starts_with(content::kLevelsFolder) && f.name.ends_with(".toml");
    }));
    std::string what = options.level ? fmt::format("level {}", *options.level) : "every level";
    std::printf("level check: %s sound (%zu level files read%s)\n", what.c_str(), levelFiles,
                options.noDrive ? ", none driven" : ", driven with the slowest train");
    return 0;
}

}  // namespace railhop
