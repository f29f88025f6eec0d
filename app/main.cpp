/*
 * Turns the command line into one run of the program and its exit code. A parse error ends with 2,
 * help and version print and end with 0, and otherwise the first mode that matches runs and its
 * result is returned. An exception thrown by a mode ends as one line on stderr and 1.
 */
#include <cstdio>
#include <exception>

#include "app/command_line.h"
#include "app/headless_game.h"
#include "app/icon_maker.h"
#include "app/replay_run.h"
#include "app/level_check.h"
#include "engine/core/log.h"

#ifndef RAILHOP_VERSION
#define RAILHOP_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    const railhop::ParseResult parsed = railhop::parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "railhop: %s\n%s\n", parsed.error.c_str(), railhop::usageText().c_str());
        return 2;
    }
    const railhop::LaunchOptions& options = parsed.options;
    // The game's log says what it is doing; only problems are shown unless asked.
    engine::Log::setEchoLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (options.help) {
        std::printf("%s", railhop::helpText().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("railhop %s\n", RAILHOP_VERSION);
        return 0;
    }
    try {
        // The order decides when options are combined: replay comes before headless because
        // replayRun reads the headless option itself.
        if (options.checkLevels) return railhop::runLevelCheck(options);
        if (!options.icons.empty()) return railhop::drawIcons(options);
        if (!options.replay.empty()) return railhop::replayRun(options);
        if (options.headless) return railhop::runHeadless(options);
        return railhop::runWindowed(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railhop: %s\n", e.what());
        return 1;
    }
}
