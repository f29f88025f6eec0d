#pragma once

#include <optional>
#include <string>

namespace railhop {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;
    std::string scene;
    std::optional<int> level;  // 1 to 50
    std::optional<int> train;  // 1 to 10
    std::string prefs;         // a file path, "memory", or empty for the default file
    int width = 1280;
    int height = 800;
    bool sized = false;  // --size was given: it holds over the saved window size
    bool fullscreen = false;
    bool noAds = false;
    bool verbose = false;
    bool stats = false;
    // The autopilot drives the level (--level N) instead of the player.
    bool autopilot = false;
    // The share of each limit it keeps to (--pace PERCENT).
    float pace = 0.85f;
    // Check the level files (--check-levels), with the drives unless --no-drive.
    bool checkLevels = false;
    bool noDrive = false;
    std::string screenshot;
    // --icons FOLDER: draw the program's icons there and quit.
    std::string icons;
    // --record FILE: keep the run's input there; --replay FILE: play one back.
    std::string record, replay;
    // For a screenshot or a stats run: seconds of play at 60 frames a second.
    float after = 0;
};

struct ParseResult {
    LaunchOptions options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseCommandLine(int argc, const char* const* argv);
std::string usageText();
std::string helpText();

}  // namespace railhop
