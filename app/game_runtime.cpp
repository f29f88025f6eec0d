#include "app/game_runtime.h"

#include <string_view>

#include "content/controls/desktop_controls.h"
#include "content/data/settings_file.h"
#include "content/frontend/settings_panel.h"
#include "content/scenes.h"
#include "content/tips/driving_tips.h"
#include "engine/app/display.h"
#include "engine/app/url_opener.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/shared_state.h"
#include "engine/input/input.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_recording.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/ui_system.h"
#include "game/core/global_variables.h"
#include "game/gameplay/level_restart.h"
#include "game/input/controller_notice.h"
#include "game/services/ad_provider.h"
#include "game/settings/player_settings.h"

namespace railhop {
namespace {

// The game's folder in the user's data folder ($XDG_DATA_HOME/railhop/).
constexpr std::string_view kDataFolder = "railhop";

// Above every scene, the word that a controller came or went.
void addControllerNotice(engine::Runtime& rt) {
    engine::GameObject& notice = rt.persistentScene().createObject("ControllerNotice");
    notice.transform().setPosition({0.5f, 0.08f, 50});
    engine::ScreenText& text = notice.addComponent<engine::ScreenText>();
    text.anchor = engine::TextAnchor::MiddleCenter;
    text.fontSize = 26;
    notice.addComponent<ControllerNotice>();
}

}  // namespace

GameRuntime::GameRuntime() = default;
GameRuntime::~GameRuntime() = default;

Backends::Backends() = default;
Backends::Backends(Backends&&) noexcept = default;
Backends::~Backends() = default;

std::unique_ptr<GameRuntime> makeHeadlessRuntime(const LaunchOptions& options) { return makeRuntime(options, {}); }

std::unique_ptr<GameRuntime> makeRuntime(const LaunchOptions& options, Backends backends) {
    // A new game starts from the shared state a fresh program has.
    engine::resetSharedState();
    auto game = std::make_unique<GameRuntime>();
    engine::Runtime& rt = game->runtime;
    const engine::Vec2 screen(static_cast<float>(options.width), static_cast<float>(options.height));
    // Input goes first: every later phase of a frame reads what it gathered.
    auto& input = rt.addSystem<engine::Input>(screen);
    if (!backends.input) {
        game->scriptedInput = std::make_unique<engine::ScriptedInputBackend>();
        backends.input = game->scriptedInput.get();
    }
    input.setBackend(backends.input);
    if (!options.record.empty()) {
        game->inputRecording = std::make_unique<engine::InputRecording>(rt.time());
        input.record(*game->inputRecording);
    }
    rt.addSystem<engine::UiSystem>(rt, input);
    rt.addSystem<engine::PhysicsWorld>();
    // Headless, nothing looks at the frames: none are made.
    if (!backends.render) backends.render = std::make_unique<engine::NullRenderBackend>(false);
    rt.addSystem<engine::RenderSystem>(std::move(backends.render)).setScreenSize(options.width, options.height);
    rt.addSystem<engine::Preferences>();
    if (!backends.audio) {
        auto recording = std::make_unique<engine::RecordingAudioBackend>(rt.time());
        game->recordedAudio = recording.get();
        backends.audio = std::move(recording);
    }
    rt.addSystem<engine::AudioSystem>(rt.time(), std::move(backends.audio));
    rt.addSystem<engine::TweenSystem>();
    // Under a script, no advertisement is ready until the script says so.
    const bool scripted = !options.script.empty();
    AdProviderOptions ads;
    ads.enabled = !options.noAds;
    ads.startReady = !scripted;
    ads.tips = content::drivingTips();
    rt.addSystem<AdProvider>(rt, ads);
    // Keeps each level's input from its first frame, for "Restart from last station".
    rt.addSystem<LevelRestart>(rt);
    auto& urls = rt.addSystem<engine::UrlOpenerSystem>();
    if (backends.urlOpener) urls.use(std::move(backends.urlOpener));
    // Keys and controller buttons work the named on-screen controls, in a
    // window and under a script alike.
    rt.addSystem<engine::ControlBindings>(rt, input, *rt.system<engine::UiSystem>(), content::desktopControls());
    // A script or the autopilot plays on a store of its own unless told otherwise.
    choosePreferences(rt, options.prefs, scripted || options.autopilot);
    rt.addSystem<engine::DisplaySystem>();
    rt.addSystem<PlayerSettings>(rt);
    content::registerScenes(rt);
    addControllerNotice(rt);
    // The player's own settings only where the player plays: a script, the
    // autopilot or a measured run goes the same way on every machine.
    const bool measured = options.headless || scripted || options.autopilot || !options.screenshot.empty() || options.after > 0;
    chooseSettings(rt, measured ? "memory" : "", options);
    content::addSettingsPage(rt);
    return game;
}

void chooseSettings(engine::Runtime& runtime, const std::string& settingsOption, const LaunchOptions& options) {
    auto* settings = runtime.system<PlayerSettings>();
    settings->setSaver({});
    if (settingsOption == "memory") {
        settings->load({});
        return;
    }
    content::SettingsRead read;
    std::filesystem::path path;
    try {
        path = settingsOption.empty() ? content::defaultSettingsPath() : std::filesystem::path(settingsOption);
        read = content::readSettingsFile(path);
    } catch (const std::runtime_error& e) {
        engine::logWarning("settings: {}; the defaults are used and nothing is saved", e.what());
        read.writable = false;
    }
    if (options.sized) {
        read.settings.windowWidth = options.width;
        read.settings.windowHeight = options.height;
    }
    if (options.fullscreen) read.settings.fullscreen = true;
    settings->load(read.settings);
    if (read.writable) settings->setSaver([path](const GameSettings& s) { content::writeSettingsFile(path, s); });
    if (read.notice.empty()) return;
    if (auto* notice = runtime.findObjectOfType<ControllerNotice>()) notice->say(read.notice);
}

void choosePreferences(engine::Runtime& runtime, const std::string& prefsOption, bool headless) {
    auto* prefs = runtime.system<engine::Preferences>();
    if (prefsOption == "memory" || (prefsOption.empty() && headless)) {
        prefs->use(std::make_unique<engine::MemoryPreferenceStore>());
        return;
    }
    const std::filesystem::path path =
        prefsOption.empty() ? engine::defaultPreferencePath(kDataFolder) : std::filesystem::path(prefsOption);
    prefs->use(engine::SqlitePreferenceStore::open(path));
}

std::string startScene(const LaunchOptions& options) {
    if (!options.scene.empty()) return options.scene;
    if (options.level) return content::themeSceneOfLevel(*options.level);
    return content::kBootScene;
}

bool boot(GameRuntime& game, const LaunchOptions& options) {
    if (options.level) GlobalVariables::iCurrentLevel = *options.level;
    if (options.train) GlobalVariables::i_CurrentTrainSelected = *options.train - 1;
    const std::string scene = startScene(options);
    if (scene == content::kBootScene) return game.runtime.loadScene(scene);
    return content::startInScene(game.runtime, scene);
}

}  // namespace railhop
