/*
 * Runs the game from its launch options, with or without a window, and turns the result into an
 * exit code. Without a window, the choice is between an autopilot drive, a timed stats drive and a
 * script. With one, the window comes first, then the backends, the runtime and the desktop shell,
 * and after that either a script or the desktop loop takes over. Scripts start their scene with
 * their own commands; the other ways boot it here before the first frame.
 */
#include "app/headless_game.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/autopilot_run.h"
#include "app/game_runtime.h"
#include "app/game_scenario_commands.h"
#include "app/replay_run.h"
#include "app/run_stats.h"
#include "engine/app/desktop/desktop_display.h"
#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/app/desktop/url_opener_desktop.h"
#include "engine/app/display.h"
#include "engine/app/scenario_runner.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/core/log.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/ui_system.h"
#include "game/settings/player_settings.h"

namespace railhop {
namespace {

// The path is tested first because opening a folder as a stream can succeed on Linux and then read
// nothing. An empty file gives an empty string, which still counts as a script; only nullopt means
// failure, already reported.
std::optional<std::string> readScript(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::fprintf(stderr, "railhop: the script '%s' is not a file\n", path.c_str());
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "railhop: cannot read the script '%s'\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream source;
    source << in.rdbuf();
    return source.str();
}

// The runner's result is the exit code as it stands. The runner lives only for this call, as do
// the commands that refer to it.
int play(GameRuntime& game, const LaunchOptions& options, const std::string& script) {
    engine::ScenarioRunner runner(game.runtime, options.script);
    addGameScenarioCommands(runner, game, options);
    return static_cast<int>(runner.run(script));
}


// Frames of a stats drive (--stats --after) at 60 frames a second.
int framesAfter(const LaunchOptions& options) {
    // Also sets the length of a screenshot run. 2.5 seconds give 150 frames, and 0 gives 1, so at
    // least one frame is played before anything is measured or saved.
    return std::max(1, static_cast<int>(std::lround(options.after * 60)));
}

// Goes to stderr, apart from the autopilot's outcome line, which goes to stdout.
void printStats(const RunStats& stats) {
    std::fprintf(stderr, "%s\n%s\n", stats.statsLine().c_str(), stats.launchLine().c_str());
}

// The message names startScene's answer, not options.scene, because the scene may have been worked
// out from --level. Callers return 2 on false.
bool bootOrSay(GameRuntime& game, const LaunchOptions& options) {
    if (boot(game, options)) return true;
    std::fprintf(stderr, "railhop: there is no scene '%s'\n", startScene(options).c_str());
    return false;
}

// The autopilot's drive without a window: the simulation alone.
int measureHeadless(const LaunchOptions& options) {
    auto game = makeHeadlessRuntime(options);
    if (!bootOrSay(*game, options)) return 2;
    engine::Runtime& rt = game->runtime;
    RunStats stats;
    for (int i = 0, frames = framesAfter(options); i < frames; ++i) {
        // Asked again before each frame, so a level that starts during the run is taken too. It
        // stays outside the clock readings, which time the frame alone.
        engageAutopilot(options.pace);
        const auto start = RunStats::Clock::now();
        // The game moves on by a fixed 60th of a second however long the frame took, so the
        // simulated time doesn't depend on the machine's speed.
        rt.frame(1.0f / 60);
        stats.add(std::chrono::duration<double>(RunStats::Clock::now() - start).count(), rt.lastFrameTiming(),
                  rt.activeScene().name());
    }
    printStats(stats);
    return 0;
}

// The autopilot drives the level without a window as fast as the frames go,
// and says how it went: 0 for a three-star win, 1 for anything less.
int driveHeadless(const LaunchOptions& options) {
    auto game = makeHeadlessRuntime(options);
    if (!bootOrSay(*game, options)) return 2;
    const std::optional<AutopilotOutcome> outcome = driveToTheEnd(game->runtime, options.pace);
    // The 1s fill in for options not given, and only in the report lines; the drive goes by what
    // boot has set up.
    const int level = options.level.value_or(1), train = options.train.value_or(1);
    if (!outcome) {
        std::printf("level %d train %d: the autopilot got nowhere in %d minutes\n", level, train,
                    kAutopilotGiveUpFrames / 3600);
        return 1;
    }
    std::printf("%s\n", outcomeLine(level, train, *outcome).c_str());
    engine::log("{}", legsLine(*outcome));
    // Comes before the verdict, so a recording that can't be written makes even a three-star win
    // return 1.
    if (!writeRecording(options, *game)) return 1;
    return outcome->won && outcome->stars == 3 ? 0 : 1;
}

}  // namespace

void addDesktopShell(engine::Runtime& rt, const engine::DesktopWindow& window) {
    auto* render = rt.system<engine::RenderSystem>();
    auto* ui = rt.system<engine::UiSystem>();
    std::unique_ptr<engine::FontAtlas> font;
    if (const auto path = engine::FontAtlas::findDejaVuSans()) {
        font = std::make_unique<engine::FontAtlas>(*path);
    } else {
        engine::logWarning("UI: the font DejaVu Sans is missing (the package fonts-dejavu-core has it)");
    }
    // Added with or without the font: when none was found, a null pointer goes to the painter and
    // the warning above is the only sign. The painter keeps to the runtime's own UiSystem.
    render->addOverlayPainter(std::make_unique<engine::UiPainter>(*ui, std::move(font)));
    engine::fitScreenToWindow(rt, window);
}

int runHeadless(const LaunchOptions& options) {
    // The autopilot goes first, so a script given along with it isn't read.
    if (options.autopilot) return driveHeadless(options);
    if (options.script.empty()) return measureHeadless(options);
    // Read before the runtime is built, so a wrong path returns 2 without starting the game.
    const std::optional<std::string> script = readScript(options.script);
    if (!script) return 2;
    auto game = makeHeadlessRuntime(options);
    return play(*game, options, *script);
}

int runWindowed(const LaunchOptions& options) {
    if (!engine::DesktopWindow::displayAvailable()) {
        std::fprintf(stderr,
                     "railhop: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
                     "railhop: run a scenario without one: railhop --headless --script FILE\n"
                     "railhop: or give it a virtual display: xvfb-run -a -s \"-screen 0 1280x800x24\" railhop ...\n");
        return 1;
    }
    std::optional<std::string> script;
    if (!options.script.empty()) {
        script = readScript(options.script);
        if (!script) return 2;
    }
    // Tests whether there is a script, not whether it has text, so an empty script file also runs
    // in a hidden window.
    const bool offscreen = script || !options.screenshot.empty();
    engine::DesktopWindow window({.title = "Railhop",
                                  .width = options.width,
                                  .height = options.height,
                                  .fullscreen = options.fullscreen && !offscreen,
                                  .hidden = offscreen});
    // Must outlive the runtime, which gets only a plain pointer to it through Backends. Being
    // declared before `game`, it is destroyed after it, and the window after both.
    engine::SdlInputBackend sdlInput(window.sdlWindow());
    Backends backends;
    backends.render = std::make_unique<engine::GlRenderBackend>();
    if (!offscreen) {
        // Off screen nothing is heard and the input is the script's.
        backends.audio = std::make_unique<engine::OpenAlAudioBackend>();
        backends.input = &sdlInput;
        backends.urlOpener = std::make_unique<engine::DesktopUrlOpener>();
    }
    // Marks the end of the log before the runtime is made. With 12 lines there already, the error
    // check further down starts at index 12 and leaves earlier errors out.
    const std::size_t logFrom = engine::Log::lines().size();
    std::unique_ptr<GameRuntime> game;
    try {
        game = makeRuntime(options, std::move(backends));
    } catch (const std::exception& e) {
        // Said in the window too: a player who started the game from a menu sees no terminal.
        const std::string text = std::string("railhop: ") + e.what();
        std::fprintf(stderr, "%s\n", text.c_str());
        if (!offscreen) window.showError(text);
        return 1;
    }
    engine::Runtime& rt = game->runtime;
    // Done before the script branch, so that a script's screenshots have the UI drawn in them.
    addDesktopShell(rt, window);
    // The runner advances the frames itself, so a script run ends here without the loop, its
    // listeners or the boot below.
    if (script) return play(*game, options, *script);
    // The window takes the player's settings (a hidden one keeps its size).
    if (!offscreen) rt.system<engine::DisplaySystem>()->use(std::make_unique<engine::DesktopDisplay>(window, rt));

    if (!bootOrSay(*game, options)) return 2;
    // Broken level files leave the pages working but no level to play.
    if (const auto errors = engine::Log::linesAtLeast(engine::LogLevel::Error, logFrom); !errors.empty() && !offscreen) {
        std::string text;
        for (const std::string& line : errors) text += line + "\n";
        window.showError(text);
    }
    engine::DesktopLoop loop(window, rt);
    loop.addEventListener([&sdlInput](const SDL_Event& e) { sdlInput.handle(e); });
    // A window the player drags to another size keeps it the next time too.
    loop.addEventListener([&rt, &window](const SDL_Event& e) {
        // Full screen is left out because its size is the screen's, and keeping it would overwrite
        // the size the window returns to. For this event SDL puts the width in data1 and the
        // height in data2.
        if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_RESIZED || window.fullscreen()) return;
        rt.system<PlayerSettings>()->keepWindowSize(e.window.data1, e.window.data2);
    });
    // Full screen by key is the player's setting like any other: shown on the page and saved.
    loop.setFullscreenToggle([&rt] {
        auto* settings = rt.system<PlayerSettings>();
        // Works on a copy and hands the whole set to change, so the other settings keep their
        // values.
        GameSettings s = settings->current();
        s.fullscreen = !s.fullscreen;
        settings->change(s);
    });
    RunStats stats;
    // Stats win when both options are given. The autopilot then drives only in the fixed run
    // below, which engages it itself; an open-ended stats run is left to the player.
    if (options.stats) {
        loop.setFrameListener(
            [&](double seconds) { stats.add(seconds, rt.lastFrameTiming(), rt.activeScene().name()); });
    } else if (options.autopilot) {
        // The player watches; the autopilot takes each level played, Retry's too.
        loop.setFrameListener([&options](double) { engageAutopilot(options.pace); });
    }
    // --after alone doesn't make a fixed run: it takes a screenshot path, or --stats with a time
    // above zero. Otherwise the loop runs until it ends by itself.
    if (options.screenshot.empty() && !(options.stats && options.after > 0)) {
        loop.run();
        if (options.stats) printStats(stats);
        return writeRecording(options, *game) ? 0 : 1;
    }
    // A fixed run: every frame advances a 60th of a second, as fast as it can be drawn.
    loop.setFixedDelta(1.0f / 60);
    for (int i = 0, frames = framesAfter(options); i < frames; ++i) {
        if (options.stats) engageAutopilot(options.pace);
        // A loop that stops before the last frame ends the run with 1, and neither stats nor a
        // screenshot follow.
        if (!loop.step()) return 1;
    }
    if (options.stats) printStats(stats);
    if (options.screenshot.empty()) return 0;
    if (!rt.system<engine::RenderSystem>()->saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "railhop: couldn't write the screenshot '%s'\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace railhop
