/*
 * Gives scenario scripts their words for the game: commands that change it, and queries that
 * answer with its state as text. addGameScenarioCommands has the engine register its own words
 * first, then adds these as lambdas, with the driving read-outs and the autopilot and ads commands
 * coming from a helper. Lambdas that need the runtime or the runner hold them by reference, so
 * both must outlive the script's run. A wrong argument or a missing object goes to
 * ScenarioRunner::fail with the script's line, and the code after such calls counts on fail not
 * returning.
 */
#include "app/game_scenario_commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/autopilot_run.h"
#include "app/game_runtime.h"
#include "content/scenes.h"
#include "engine/app/display.h"
#include "engine/app/engine_scenario_commands.h"
#include "engine/app/scenario_runner.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/focus/focus_navigator.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/ui_system.h"
#include "game/core/front_end_state.h"
#include "game/core/global_variables.h"
#include "game/frontend/level_selection_handler.h"
#include "game/gameplay/autopilot.h"
#include "game/gameplay/game_play_manager.h"
#include "game/services/ad_provider.h"
#include "game/services/external_interface_handler.h"
#include "game/settings/player_settings.h"
#include "game/train/train_movement_script.h"

namespace railhop {
namespace {

using Args = engine::ScenarioRunner::Args;

// Looked up afresh at each call, because a `prefs` command may put another store in place. Don't
// keep the reference across commands.
engine::PreferenceStore& store(GameRuntime& game) {
    return game.runtime.system<engine::Preferences>()->store();
}

// Turns the exception for an unknown name into a script failure that carries the line. Nothing is
// returned after the catch, so fail must leave by throwing or ending the run.
const GlobalField& field(const Args& a, size_t i) {
    try {
        return globalField(a[i]);
    } catch (const std::invalid_argument& e) {
        engine::ScenarioRunner::fail(a.line, e.what());
    }
}

// For names written in this code, not in a script: an unknown one leaves as std::invalid_argument,
// with no script line attached.
std::string globalText(std::string_view name) { return globalField(name).get(); }

// Goes through the static Instance at each call, as the train changes with the level. A query made
// while none runs fails the script instead of reading through null.
TrainMovementScript& train(const Args& a) {
    if (!TrainMovementScript::Instance) engine::ScenarioRunner::fail(a.line, "no train is running");
    return *TrainMovementScript::Instance;
}

// The same guard for the level being played. The autopilot command calls it for this check alone
// and drops the result.
GamePlayManager& manager(const Args& a) {
    if (!GamePlayManager::Instance) engine::ScenarioRunner::fail(a.line, "no level is being played");
    return *GamePlayManager::Instance;
}

// The locomotive's place: its body where it has one, else the train's root.
engine::Vec3 locomotive(const Args& a) {
    TrainMovementScript& t = train(a);
    if (t._EngineRigidBody) return t._EngineRigidBody->transform().position();
    return t.transform().position();
}

std::string flag(bool b) { return b ? "1" : "0"; }

// A file a script names: a plain name in the temporary folder, so that no
// script reaches anywhere else.
std::filesystem::path scriptFile(const Args& a, size_t i) {
    const std::string& name = a[i];
    // "." and ".." hold no slash but name folders, so they are refused by name. "a/b.ini" fails
    // the script; "b.ini" becomes that file in the temporary folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        engine::ScenarioRunner::fail(a.line, fmt::format("'{}' is not a plain file name", name));
    }
    return std::filesystem::temp_directory_path() / name;
}

// The files moved aside from `path` as damaged, oldest first.
std::vector<std::filesystem::path> damagedBeside(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // For "b.ini" the prefix is "b.ini.damaged-", so files moved aside from other settings files
    // don't match. Passing the error code makes a folder that can't be opened give an empty list,
    // not an exception.
    const std::string prefix = path.filename().string() + ".damaged-";
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    // Sorted by path, and as the folder is the same for all, the text after the prefix decides.
    // The order is by age only as long as those endings sort by age; `damagedfile` relies on it
    // when it takes the last.
    std::sort(found.begin(), found.end());
    return found;
}

// A script starts its file afresh: what earlier runs moved aside goes too.
void forgetDamaged(const std::filesystem::path& path) {
    std::error_code error;
    // The list is complete before the first removal, so the folder isn't changed while it is being
    // walked. A file that can't be removed is passed over.
    for (const auto& aside : damagedBeside(path)) std::filesystem::remove(aside, error);
}

// A file that can't be opened reads as "none", while an empty one reads as empty text, so a script
// can tell the two apart. Binary mode keeps the line ends as they are on disk.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "none";
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A setting by its name in the settings file, as the engine now has it:
// the volumes and the UI scale in percent, the switches as 1 or 0.
std::string settingValue(engine::Runtime& rt, const Args& a) {
    // Rounds, because a plain cast would cut off the fraction: a share of 0.666 gives 66.6 and
    // reads as 67, not 66.
    const auto percent = [](float share) { return std::to_string(static_cast<int>(std::lround(share * 100))); };
    const engine::DisplayMode& display = rt.system<engine::DisplaySystem>()->mode();
    const std::string& name = a[0];
    if (name == "effects_volume") return percent(rt.system<engine::AudioSystem>()->groupVolume(engine::AudioGroup::Effects));
    if (name == "music_volume") return percent(rt.system<engine::AudioSystem>()->groupVolume(engine::AudioGroup::Music));
    if (name == "ui_scale") return percent(rt.system<engine::UiSystem>()->scale());
    if (name == "shadows") return flag(rt.system<engine::RenderSystem>()->shadowsAllowed());
    if (name == "fullscreen") return flag(display.fullscreen);
    if (name == "vsync") return flag(display.vsync);
    if (name == "window_width") return std::to_string(display.width);
    if (name == "window_height") return std::to_string(display.height);
    // This one is read from PlayerSettings; the other names above ask the engine system that has
    // the value in use.
    if (name == "large_hud_text") return flag(rt.system<PlayerSettings>()->current().largeHudText);
    engine::ScenarioRunner::fail(a.line, fmt::format("there is no setting '{}'", name));
}

// Joins the names with a comma between them: "up" and "w" give "up", then "up, w". An action with
// no keys gives empty text. `controller` picks the buttons instead of the keys.
std::string keysText(engine::Runtime& rt, const std::string& action, bool controller) {
    const std::vector<std::string> keys = engine::keysOf(rt.system<engine::ControlBindings>()->bindings(), action, controller);
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

void addGameplayReadOuts(engine::ScenarioRunner& runner, GameRuntime& game) {
    runner.addQuery("speed", 0, [](const Args& a) { return fmt::format("{}", train(a).m_fTrainSpeed); });
    runner.addQuery("limit", 0, [](const Args& a) { return std::to_string(train(a).m_iSpeedLimiterValue); });
    runner.addQuery("xp", 0, [](const Args& a) { return std::to_string(manager(a).mi_XPPoint); });
    // The station the train is at or heading for, from 0; the passengers on show; where the locomotive is.
    runner.addQuery("station", 0, [](const Args& a) { return std::to_string(manager(a)._iStationNo); });
    runner.addQuery("passengers", 0,
                    [&game](const Args&) { return std::to_string(game.runtime.findAll("Passenger").size()); });
    // One text with four decimals for each axis, so a place at 1.5, 0, -2 reads
    // "1.5000,0.0000,-2.0000". A script that compares it must write the zeros too.
    runner.addQuery("locomotive", 0, [](const Args& a) {
        const engine::Vec3 at = locomotive(a);
        return fmt::format("{:.4f},{:.4f},{:.4f}", at.x, at.y, at.z);
    });
    // The straight line in all three axes between the locomotive and the named object's position,
    // not the way along the track, to two decimals.
    runner.addQuery("distance", 1, [&game](const Args& a) {
        const engine::GameObject& o = engine::scriptObject(game.runtime, a, 0);
        return fmt::format("{:.2f}", glm::distance(locomotive(a), o.transform().position()));
    });
    // The autopilot drives the level being played from here on, or stops.
    runner.addCommand("autopilot", 1, 1, [](const Args& a) {
        // Called before the word is looked at, so without a level even `autopilot off` fails the
        // script.
        manager(a);
        if (a[0] == "on") {
            engageAutopilot(Autopilot::kCruiseShare);
        } else if (a[0] == "off") {
            disengageAutopilot();
        } else {
            engine::ScenarioRunner::fail(a.line, fmt::format("use 'autopilot on' or 'autopilot off', not '{}'", a[0]));
        }
    });
    runner.addCommand("ads", 2, 2, [&game](const Args& a) {
        auto* ads = game.runtime.system<AdProvider>();
        const std::optional<AdService> service = adServiceFromName(a[0]);
        // An unknown service name and a runtime without an AdProvider end in the same message.
        // Both must be ruled out here, since the lines below use `ads` and `*service` unchecked.
        if (!ads || !service) {
            engine::ScenarioRunner::fail(a.line, "use 'ads mediation|interstitial|video ready|notready'");
        }
        if (a[1] == "ready") {
            ads->setFill(*service, AdFill::Ready);
        } else if (a[1] == "notready") {
            ads->setFill(*service, AdFill::NotReady);
        } else {
            engine::ScenarioRunner::fail(a.line, "use 'ads SERVICE ready' or 'ads SERVICE notready'");
        }
    });
}

}  // namespace

void addGameScenarioCommands(engine::ScenarioRunner& runner, GameRuntime& game, const LaunchOptions& options) {
    // scriptedInput is dereferenced, so the runtime must have been made without an input backend
    // of its own. That holds for headless runs and for windowed runs with a script.
    engine::addEngineScenarioCommands(runner, game.runtime, *game.scriptedInput, game.recordedAudio);
    runner.addCommand("prefs", 1, 2, [&game](const Args& a) {
        // The word and the number of arguments are tested together, so `prefs memory x` falls
        // through to the usage message. The size test also comes before a[1] is read, which a
        // one-word command doesn't have.
        if (a[0] == "memory" && a.size() == 1) {
            choosePreferences(game.runtime, "memory", true);
        } else if (a[0] == "file" && a.size() == 2) {
            // A store that can't be opened becomes a failure at this script line, not an exception
            // that leaves the runner without one.
            try {
                choosePreferences(game.runtime, a[1], true);
            } catch (const std::runtime_error& e) {
                engine::ScenarioRunner::fail(a.line, e.what());
            }
        } else if (a[0] == "refuse" && a.size() == 2 && (a[1] == "on" || a[1] == "off" || a[1] == "readonly")) {
            // A full disk or a read-only store, on the store in memory.
            auto* memory = dynamic_cast<engine::MemoryPreferenceStore*>(&store(game));
            if (!memory) engine::ScenarioRunner::fail(a.line, "'prefs refuse' needs the store in memory");
            if (a[1] == "readonly") {
                memory->makeReadOnly();
            } else {
                memory->failSaves(a[1] == "on");
            }
        } else {
            engine::ScenarioRunner::fail(a.line,
                                         "use 'prefs memory', 'prefs file PATH' or 'prefs refuse on|off|readonly'");
        }
    });
    // The settings as a fresh start reads them from that file, or the
    // defaults kept nowhere. Files are named in the temporary folder only.
    runner.addCommand("settings", 1, 3, [&game](const Args& a) {
        if (a[0] == "memory" && a.size() == 1) {
            // The empty options matter here and in the next branch: --size and --fullscreen from
            // the command line would hold over the settings the script is about to check.
            chooseSettings(game.runtime, "memory", {});
        } else if (a[0] == "file" && a.size() == 2) {
            chooseSettings(game.runtime, scriptFile(a, 1).string(), {});
        } else if (a[0] == "write" && a.size() == 3) {
            const std::filesystem::path path = scriptFile(a, 1);
            // Must come before the new text is written and read: otherwise `damagedfile` could
            // answer with a file that an earlier run left behind.
            forgetDamaged(path);
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // and a `settings file` on the next script line reads the whole text. Earlier content
            // is replaced.
            std::ofstream(path, std::ios::binary) << a[2];
        } else {
            engine::ScenarioRunner::fail(a.line, "use 'settings memory', 'settings file NAME' or 'settings write NAME \"TEXT\"'");
        }
    });
    runner.addQuery("setting", 1, [&game](const Args& a) { return settingValue(game.runtime, a); });
    // A settings file's text, and that of the damaged one moved aside from it; "none" when there is none.
    runner.addQuery("settingsfile", 1, [](const Args& a) { return fileText(scriptFile(a, 0)); });
    runner.addQuery("damagedfile", 1, [](const Args& a) {
        const std::vector<std::filesystem::path> aside = damagedBeside(scriptFile(a, 0));
        return aside.empty() ? std::string("none") : fileText(aside.back());
    });
    // An action's keys or controller buttons as the game plays them now: "up, w".
    runner.addQuery("keys", 1, [&game](const Args& a) { return keysText(game.runtime, a[0], false); });
    runner.addQuery("buttons", 1, [&game](const Args& a) { return keysText(game.runtime, a[0], true); });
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
        // Outside the try because field reports an unknown name itself. The catch below is for
        // text that the field can't take as a value.
        const GlobalField& f = field(a, 0);
        try {
            f.set(a[1]);
        } catch (const std::invalid_argument& e) {
            engine::ScenarioRunner::fail(a.line, e.what());
        }
    });
    // The options are copied into the lambda, which runs after this function has returned; the
    // game and the runner are only referred to.
    runner.addCommand("boot", 0, 0, [&game, &runner, options](const Args& a) {
        if (!boot(game, options)) engine::ScenarioRunner::fail(a.line, fmt::format("there is no scene '{}'", options.scene));
        // Plays two frames within the command, so the script's next line meets a game that has
        // already run on from the start request. `scene` does the same.
        runner.runFrames(2);
    });
    // As --scene NAME starts the game.
    runner.addCommand("scene", 1, 1, [&game, &runner](const Args& a) {
        if (!content::startInScene(game.runtime, a[0])) {
            engine::ScenarioRunner::fail(a.line, fmt::format("there is no scene '{}'", a[0]));
        }
        runner.runFrames(2);
    });

    runner.addQuery("global", 1, [](const Args& a) { return field(a, 0).get(); });
    runner.addQuery("state", 0, [](const Args&) { return globalText("mGameState"); });
    runner.addQuery("menustate", 0, [](const Args&) { return globalText("mMenuState"); });
    runner.addQuery("camera", 0, [](const Args&) { return globalText("mCameraMode"); });
    // The last request the platform bridge took; None before the first.
    runner.addQuery("bridge", 0, [](const Args&) {
        // There may be no bridge object at all, and that reads as None just like a bridge that
        // holds None.
        const ExternalInterfaceHandler* bridge = ExternalInterfaceHandler::mInstance;
        return std::string(enumName(bridge ? bridge->mButtonState : eBUTTON_CALL_STATE::None));
    });
    // The control the keyboard and controller focus is on; None when none.
    runner.addQuery("focus", 0, [&game](const Args&) -> std::string {
        const auto* navigator = game.runtime.findObjectOfType<engine::FocusNavigator>();
        // No navigator in the scene and a navigator with nothing focused both give null here, and
        // so the same answer.
        const engine::GameObject* focused = navigator ? navigator->focused() : nullptr;
        return focused ? focused->name() : "None";
    });
    // The level selection's input state, and the theme scene it last started.
    runner.addQuery("popupstate", 0, [](const Args& a) {
        if (!LevelSelectionHandler::Instance) engine::ScenarioRunner::fail(a.line, "the level selection is not open");
        return std::string(enumName(LevelSelectionHandler::Instance->mPopUpState));
    });
    // Needs no open level selection, unlike `popupstate`: the record is static and can be read
    // while the level itself is played.
    runner.addQuery("playingtheme", 0, [](const Args&) { return LevelSelectionRecord::PlayingTheme; });
    // 1 when the middle of scene object NAME is on the screen (a map's marker scrolled into view).
    runner.addQuery("onscreen", 1, [&game](const Args& a) {
        const engine::GameObject& o = engine::scriptObject(game.runtime, a, 0);
        const auto* render = game.runtime.system<engine::RenderSystem>();
        const engine::Camera* camera = render ? render->mainCamera() : nullptr;
        const auto* input = game.runtime.system<engine::Input>();
        if (!camera || !input) engine::ScenarioRunner::fail(a.line, "no camera shows the scene");
        const engine::Vec3 at = camera->worldToScreenPoint(o.transform().position());
        const engine::Vec2 size = input->screenSize();
        // The z test leaves out points behind the camera, whose x and y may still fall within the
        // screen. The far edges are outside: on a screen 1280 wide, x = 1279.5 counts and 1280
        // doesn't. Only the object's position is tested, not its extent.
        const bool on = at.z > 0 && at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y;
        return std::string(on ? "1" : "0");
    });
    // Tells an absent key from a stored 0, which the `pref` query can't, as both read "0" there.
    runner.addQuery("haspref", 1, [&game](const Args& a) { return store(game).hasKey(a[0]) ? "1" : "0"; });
    // An absent key reads as 0, as the game reads it.
    runner.addQuery("pref", 1, [&game](const Args& a) -> std::string {
        engine::PreferenceStore& s = store(game);
        // The kind is asked first so that the getter matches what was stored. An absent key breaks
        // out of the switch to the "0" below.
        switch (s.kindOf(a[0])) {
            case engine::PreferenceStore::Kind::Int: return std::to_string(s.getInt(a[0]));
            case engine::PreferenceStore::Kind::String: return s.getString(a[0]);
            case engine::PreferenceStore::Kind::Absent: break;
        }
        return "0";
    });

    // Lines of the log that hold TEXT: what the game asked for, whether or not it came about.
    runner.addQuery("logcount", 1, [](const Args& a) {
        // Counts lines, not finds: a line that holds the text twice counts once. Case matters, and
        // an empty TEXT matches every line.
        const std::vector<std::string>& lines = engine::Log::lines();
        return std::to_string(std::count_if(lines.begin(), lines.end(),
                                            [&](const std::string& l) { return l.find(a[0]) != std::string::npos; }));
    });

    addGameplayReadOuts(runner, game);
    runner.addCommand("screenshot", 1, 1, [&game](const Args& a) {
        auto* render = game.runtime.system<engine::RenderSystem>();
        // Without a render system the image is default-made, and a backend that draws nothing is
        // expected to return an empty one too, so one test covers both.
        const engine::Image shot = render ? render->readPixels() : engine::Image();
        if (shot.empty()) {
            engine::ScenarioRunner::fail(a.line, "'screenshot' needs rendering: run the script without --headless");
        }
        if (!engine::savePng(shot, a[0])) engine::ScenarioRunner::fail(a.line, fmt::format("can't write '{}'", a[0]));
    });
}

}  // namespace railhop
