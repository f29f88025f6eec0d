#include "app/headless_game.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/game_runtime.h"
#include "app/game_scenario_commands.h"
#include "engine/app/engine_scenario_commands.h"
#include "engine/app/scenario_runner.h"

namespace railhop {

int runHeadless(const LaunchOptions& options) {
    std::ifstream in(options.script);
    if (!in) {
        std::fprintf(stderr, "railhop: cannot read the script '%s'\n", options.script.c_str());
        return 2;
    }
    std::stringstream source;
    source << in.rdbuf();

    auto game = makeHeadlessRuntime(options);
    engine::ScenarioRunner runner(game->runtime, options.script);
    engine::addEngineScenarioCommands(runner, game->runtime, *game->scriptedInput, game->recordedAudio);
    addGameScenarioCommands(runner, *game, options);
    return static_cast<int>(runner.run(source.str()));
}

int runWindowed(const LaunchOptions&) {
    std::fprintf(stderr,
                 "railhop: this build has no window yet; run a scenario with --headless --script FILE\n");
    return 1;
}

}  // namespace railhop
