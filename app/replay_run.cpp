/*
 * Saves a run's input to a file and plays such a file back through the ordinary game runtime. The
 * header written with the input carries the level and train, and the replay takes both from there
 * before it builds the game, since the same input needs the same start. The recording then
 * supplies the input and the length of each frame until it is used up, and the outcome is printed
 * from what the level reached.
 */
#include "app/replay_run.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/autopilot_run.h"
#include "app/command_line.h"
#include "app/game_runtime.h"
#include "app/headless_game.h"
#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/input/input_recording.h"
#include "engine/render/gl_render_backend.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"

namespace railhop {
namespace {

constexpr const char* kLevelLine = "level ";
constexpr const char* kTrainLine = "train ";

// Gives the first number from 1 to top found on a line with this prefix. A line whose number is
// unreadable or out of range is passed over and the search goes on, so with top 50 "level 51"
// counts as no level.
std::optional<int> headerNumber(const std::vector<std::string>& header, const std::string& prefix, int top) {
    for (const std::string& line : header) {
        if (!line.starts_with(prefix)) continue;
        try {
            const int n = std::stoi(line.substr(prefix.size()));
            if (n >= 1 && n <= top) return n;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace

bool writeRecording(const LaunchOptions& options, const GameRuntime& game) {
    // A run that was not recorded has nothing to save, which counts as success.
    if (!game.inputRecording) return true;
    const std::vector<std::string> header = {kLevelLine + std::to_string(options.level.value_or(1)),
                                             kTrainLine + std::to_string(options.train.value_or(1))};
    std::ofstream out(options.record, std::ios::binary | std::ios::trunc);
    out << game.inputRecording->write(header);
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only at the end, as on a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "railhop: cannot write the recording %s\n", options.record.c_str());
        return false;
    }
    return true;
}

int replayRun(const LaunchOptions& options) {
    std::ifstream in(options.replay, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "railhop: cannot read the recording '%s'\n", options.replay.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> header;
    std::string error;
    const std::optional<engine::InputRecording> recording = engine::InputRecording::read(text.str(), header, error);
    const std::optional<int> level = headerNumber(header, kLevelLine, 50), train = headerNumber(header, kTrainLine, 10);
    if (!recording || !level || !train) {
        std::fprintf(stderr, "%s:%s\n", options.replay.c_str(),
                     recording ? " 1: it names no level (1 to 50) or no train (1 to 10)" : (" " + error).c_str());
        return 2;
    }
    engine::ReplayInputBackend replay(*recording);
    LaunchOptions run = options;
    // The header overrides any level or train given on the command line.
    run.level = level;
    run.train = train;
    run.prefs = "memory";
    run.noAds = true;
    // In a window the player watches it at the pace it was played.
    std::unique_ptr<engine::DesktopWindow> window;
    Backends backends;
    // The runtime uses the replay object of this function, which is declared before the game and
    // so outlives it. The window is declared earlier too, and the loop, which refers to both
    // window and runtime, is destroyed first.
    backends.input = &replay;
    if (!options.headless) {
        if (!engine::DesktopWindow::displayAvailable()) {
            std::fprintf(stderr, "railhop: there is no display to replay in; add --headless\n");
            return 1;
        }
        window = std::make_unique<engine::DesktopWindow>(
            engine::WindowOptions{.title = "Railhop", .width = options.width, .height = options.height});
        backends.render = std::make_unique<engine::GlRenderBackend>();
    }
    auto game = makeRuntime(run, std::move(backends));
    engine::Runtime& rt = game->runtime;
    std::unique_ptr<engine::DesktopLoop> loop;
    if (window) {
        addDesktopShell(rt, *window);
        loop = std::make_unique<engine::DesktopLoop>(*window, rt);
    }
    if (!boot(*game, run)) return 2;
    float clock = 0;
    while (!replay.finished()) {
        const float delta = replay.deltaOfNextFrame();
        if (loop) {
            // The deadline is taken before the step, so the time the step takes counts towards the
            // frame: with a delta of 16 ms and a step of 5 ms the sleep is 11 ms. A step that
            // overruns is followed by no sleep, and the lost time is not made up.
            const auto due = std::chrono::steady_clock::now() + std::chrono::duration<float>(delta);
            loop->setFixedDelta(delta);
            // A loop that stops early ends the replay with 0 and prints no outcome.
            if (!loop->step()) return 0;
            std::this_thread::sleep_until(due);
        } else {
            rt.frame(delta);
        }
        // The level's clock as the autopilot counts it: while driving with the clock on.
        const GamePlayManager* m = GamePlayManager::Instance;
        if (m && GlobalVariables::mGameState == eGAME_STATE::GamePlay && m->IsLevelClockRunning()) {
            clock += rt.time().deltaTime;
        }
    }
    std::optional<AutopilotOutcome> outcome = autopilotOutcome();
    if (!outcome) {
        std::printf("level %d train %d: the recording ends before the level does\n", *level, *train);
        return 0;
    }
    // The time printed is the one summed in the loop above, whatever the outcome held.
    outcome->seconds = clock;
    std::printf("%s\n", outcomeLine(*level, *train, *outcome).c_str());
    return 0;
}

}  // namespace railhop
