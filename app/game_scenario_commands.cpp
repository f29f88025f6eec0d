#include "app/game_scenario_commands.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/game_runtime.h"
#include "engine/app/scenario_runner.h"
#include "engine/prefs/preferences.h"
#include "game/core/global_variables.h"

namespace railhop {
namespace {

using Args = engine::ScenarioRunner::Args;

engine::PreferenceStore& store(GameRuntime& game) {
    return game.runtime.system<engine::Preferences>()->store();
}

const GlobalField& field(const Args& a, size_t i) {
    try {
        return globalField(a[i]);
    } catch (const std::invalid_argument& e) {
        engine::ScenarioRunner::fail(a.line, e.what());
    }
}

std::string globalText(std::string_view name) { return globalField(name).get(); }

// Values the gameplay scene will answer once it exists.
void notYet(engine::ScenarioRunner& runner, const char* name, size_t args, const char* what) {
    runner.addQuery(name, args, [name, what](const Args& a) -> std::string {
        engine::ScenarioRunner::fail(a.line, fmt::format("'{}' is not available yet: {}", name, what));
    });
}

}  // namespace

void addGameScenarioCommands(engine::ScenarioRunner& runner, GameRuntime& game, const LaunchOptions& options) {
    runner.addCommand("prefs", 1, 2, [&game](const Args& a) {
        if (a[0] == "memory" && a.size() == 1) {
            choosePreferences(game.runtime, "memory", true);
        } else if (a[0] == "file" && a.size() == 2) {
            choosePreferences(game.runtime, a[1], true);
        } else {
            engine::ScenarioRunner::fail(a.line, "use 'prefs memory' or 'prefs file PATH'");
        }
    });
    runner.addCommand("pref", 3, 3, [&game](const Args& a) {
        if (a[0] == "int") {
            store(game).setInt(a[1], a.integer(2));
        } else if (a[0] == "str") {
            store(game).setString(a[1], a[2]);
        } else {
            engine::ScenarioRunner::fail(a.line, "use 'pref int KEY N' or 'pref str KEY \"S\"'");
        }
    });
    runner.addCommand("global", 2, 2, [](const Args& a) {
        const GlobalField& f = field(a, 0);
        try {
            f.set(a[1]);
        } catch (const std::invalid_argument& e) {
            engine::ScenarioRunner::fail(a.line, e.what());
        }
    });
    runner.addCommand("boot", 0, 0, [&game, &runner, options](const Args&) {
        boot(game, options);
        runner.runFrames(2);
    });

    runner.addQuery("global", 1, [](const Args& a) { return field(a, 0).get(); });
    runner.addQuery("state", 0, [](const Args&) { return globalText("mGameState"); });
    runner.addQuery("menustate", 0, [](const Args&) { return globalText("mMenuState"); });
    runner.addQuery("camera", 0, [](const Args&) { return globalText("mCameraMode"); });
    runner.addQuery("pref", 1, [&game](const Args& a) -> std::string {
        engine::PreferenceStore& s = store(game);
        switch (s.kindOf(a[0])) {
            case engine::PreferenceStore::Kind::Int: return std::to_string(s.getInt(a[0]));
            case engine::PreferenceStore::Kind::String: return s.getString(a[0]);
            case engine::PreferenceStore::Kind::Absent: break;
        }
        return "0";
    });

    notYet(runner, "speed", 0, "it arrives with the gameplay scene");
    notYet(runner, "limit", 0, "it arrives with the gameplay scene");
    notYet(runner, "xp", 0, "it arrives with the gameplay scene");
    runner.addCommand("screenshot", 1, 1, [](const Args& a) {
        engine::ScenarioRunner::fail(a.line, "'screenshot' is not available yet: it arrives with the renderer");
    });
}

}  // namespace railhop
