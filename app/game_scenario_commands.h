#pragma once

namespace engine {
class ScenarioRunner;
}

namespace railhop {

struct GameRuntime;
struct LaunchOptions;

// Every script command and value: the engine's (the player's fingers, the UI
// read-outs) and those that know the game: prefs, pref, global, boot, state,
// menustate, camera and the rest.
void addGameScenarioCommands(engine::ScenarioRunner& runner, GameRuntime& game, const LaunchOptions& options);

}  // namespace railhop
