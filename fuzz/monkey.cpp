// A monkey at the controls: random taps, drags, keys, controller buttons and
// back presses across every scene of the game, for a fixed stretch of game
// time (an hour unless told), in a build with the sanitizers, which stop it
// at the first report. Every two minutes it goes to another scene: a page or
// the theme scene of a random level.
//   monkey [SECONDS [SEED]]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_runtime.h"
#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/scripted_input_backend.h"
#include "game/core/global_variables.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// 7200 frames. The product counts on kFrame being a 60th of a second, so the two change together.
constexpr int kFramesPerScene = 60 * 120;
// Random points fall on whole coordinates from 0 to 1279 across and 0 to 799 down.
constexpr float kWidth = 1280, kHeight = 800;

const std::vector<std::string> kKeys = {
    "return",   "escape",    "space",     "up",       "down",        "left",       "right",      "tab",
    "h",        "p",         "r",         "n",        "g",           "m",          "c",          "f11",
    "pad a",    "pad b",     "pad x",     "pad y",    "pad start",   "pad back",   "pad dpup",   "pad dpdown",
    "pad dpleft", "pad dpright", "pad leftshoulder", "pad rightshoulder", "pad left trigger", "pad right trigger",
    "pad left stick up", "pad left stick down"};
const std::vector<std::string> kPages = {"Menu", "TrainSelection", "LevelSelection", "LoadingScene", "Boot"};

}  // namespace

int main(int argc, char** argv) {
    // atof gives 0 for text that is not a number, so a mistyped length ends in the usage message,
    // not in an empty run.
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: monkey [SECONDS [SEED]]\n");
        return 2;
    }
    engine::Log::setEcho(false);
    railhop::LaunchOptions options;
    options.headless = true;
    options.prefs = "memory";
    auto game = railhop::makeHeadlessRuntime(options);
    engine::Runtime& rt = game->runtime;
    engine::ScriptedInputBackend& hand = *game->scriptedInput;
    if (!railhop::boot(*game, options)) return 2;

    // Every choice below draws from this one generator, so the same seed repeats the same sequence
    // of draws. A draw added or removed shifts all that follow it.
    std::mt19937 dice(seed);
    // The draw is 0 to 99, so chance(3) holds for 0, 1 and 2: three frames in a hundred.
    auto chance = [&](int percent) { return static_cast<int>(dice() % 100) < percent; };
    auto anywhere = [&] {
        return engine::Vec2(static_cast<float>(dice() % static_cast<unsigned>(kWidth)),
                            static_cast<float>(dice() % static_cast<unsigned>(kHeight)));
    };
    long long frames = static_cast<long long>(seconds / kFrame), taps = 0, drags = 0, keys = 0, scenes = 0;
    bool dragging = false;
    engine::Vec2 finger(0);
    std::string held;
    for (long long f = 0; f < frames; ++f) {
        // True on the last frame of each stretch, first at frame 7199. The booted scene thus gets
        // its own two minutes, and a shorter run never changes scene.
        if (f % kFramesPerScene == kFramesPerScene - 1) {
            const int level = 1 + static_cast<int>(dice() % 50);
            // Set before the scene starts, and for the plain pages too, so that each scene begins
            // with a level from 1 to 50 chosen.
            railhop::GlobalVariables::iCurrentLevel = level;
            const std::string theme = railhop::content::themeSceneOfLevel(level);
            // A theme scene the runtime does not have falls back to a page. Both choices are const
            // strings that outlive the reference, so nothing is copied.
            const std::string& scene = chance(50) && rt.hasScene(theme) ? theme : kPages[dice() % kPages.size()];
            railhop::content::startInScene(rt, scene);
            ++scenes;
        }
        if (dragging) {
            // Each axis moves by -20 to 20. The cast to int comes before the subtraction, since an
            // unsigned draw below 20 would wrap to a huge number.
            finger += engine::Vec2(static_cast<float>(static_cast<int>(dice() % 41) - 20),
                                   static_cast<float>(static_cast<int>(dice() % 41) - 20));
            hand.touchMoved(finger, 1);
            // One frame in twenty ends the drag, so it lasts about twenty frames on average. The
            // next can begin on the following frame at the earliest.
            if (chance(5)) {
                hand.touchEnded(finger, 1);
                dragging = false;
            }
        } else if (chance(3)) {
            finger = anywhere();
            hand.touchBegan(finger, 1);
            dragging = true;
            ++drags;
        }
        if (chance(4)) {
            const engine::Vec2 at = anywhere();
            // The tap uses id 2 because id 1 may be in the middle of a drag. It goes down and up
            // before the same frame runs.
            hand.touchBegan(at, 2);
            hand.touchEnded(at, 2);
            ++taps;
        }
        // At most one key is down at a time, and an empty name means none. The else keeps a
        // release and a new press out of the same frame.
        if (!held.empty() && chance(10)) {
            hand.keyUp(held);
            held.clear();
        } else if (held.empty() && chance(2)) {
            held = kKeys[dice() % kKeys.size()];
            hand.keyDown(held);
            ++keys;
        }
        // chance takes whole percents, so two rolls make the rarer 0.2 percent: about one back
        // press in 500 frames.
        if (chance(1) && chance(20)) hand.back();
        rt.frame(kFrame);
    }
    std::printf("monkey: %.0f s of game time, %lld frames, %lld taps, %lld drags, %lld keys, %lld scene changes, "
                "no fault\n",
                seconds, frames, taps, drags, keys, scenes);
    return 0;
}
