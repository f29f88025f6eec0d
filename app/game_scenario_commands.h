#pragma once

namespace engine {
class ScenarioRunner;
}

namespace railhop {

struct GameRuntime;
struct LaunchOptions;

// The script commands and values that know the game: prefs, pref, global,
// boot, state, menustate, camera and the rest.
void addGameScenarioCommands(engine::ScenarioRunner& runner, GameRuntime& game, const LaunchOptions& options);

}  // namespace railhop
