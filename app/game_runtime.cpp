#include "app/game_runtime.h"

#include "content/scenes.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/tween/tween_system.h"
#include "game/core/global_variables.h"

namespace railhop {

std::unique_ptr<GameRuntime> makeHeadlessRuntime(const LaunchOptions& options) {
    auto game = std::make_unique<GameRuntime>();
    engine::Runtime& rt = game->runtime;
    rt.addSystem<engine::Preferences>();
    auto recording = std::make_unique<engine::RecordingAudioBackend>(rt.time());
    game->recordedAudio = recording.get();
    rt.addSystem<engine::AudioSystem>(rt.time(), std::move(recording));
    rt.addSystem<engine::TweenSystem>();
    choosePreferences(rt, options.prefs, true);
    content::registerScenes(rt);
    return game;
}

void choosePreferences(engine::Runtime& runtime, const std::string& prefsOption, bool headless) {
    auto* prefs = runtime.system<engine::Preferences>();
    if (prefsOption == "memory" || (prefsOption.empty() && headless)) {
        prefs->use(std::make_unique<engine::MemoryPreferenceStore>());
        return;
    }
    const std::filesystem::path path =
        prefsOption.empty() ? engine::defaultPreferencePath() : std::filesystem::path(prefsOption);
    prefs->use(engine::SqlitePreferenceStore::open(path));
}

void boot(GameRuntime& game, const LaunchOptions& options) {
    if (options.level) GlobalVariables::iCurrentLevel = *options.level;
    if (options.train) GlobalVariables::i_CurrentTrainSelected = *options.train - 1;
    game.runtime.loadScene(options.scene.empty() ? content::kBootScene : options.scene);
}

}  // namespace railhop
