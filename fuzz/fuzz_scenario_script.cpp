// A scenario script of any bytes passes, fails or is refused as the script's
// fault; the game running it never crashes. Each input gets a fresh game, and
// ten seconds of game time: a script that would wait longer is cut off there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/command_line.h"
#include "app/game_runtime.h"
#include "app/game_scenario_commands.h"
#include "engine/app/scenario_runner.h"
#include "engine/core/log.h"

namespace {

struct OutOfTime {};
constexpr int kFrameBudget = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setEcho(false);
    engine::Log::clear();
    railhop::LaunchOptions options;
    options.headless = true;
    options.script = "fuzz.scn";
    auto game = railhop::makeHeadlessRuntime(options);
    engine::ScenarioRunner runner(game->runtime, options.script);
    railhop::addGameScenarioCommands(runner, *game, options);
    int frames = 0;
    runner.setBeforeFrame([&frames] {
        if (++frames > kFrameBudget) throw OutOfTime{};
    });
    try {
        runner.run(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const OutOfTime&) {
    }
    return 0;
}
