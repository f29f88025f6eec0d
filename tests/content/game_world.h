/*
 * Sets up an engine runtime with its systems and theme scenes, so that a test can load a level and
 * step it frame by frame. The constructor wires the systems, load picks the level and train
 * through global variables and loads the scene, and frame and run then advance it. Touches go in
 * through the scripted input, and results are read from the runtime and the game's own globals.
 */
#pragma once

#include <memory>
#include <span>
#include <string>

#include "content/data/content_library.h"
#include "content/theme/theme_scene.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preferences.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/global_variables.h"

namespace railhop::content::test {

inline constexpr const char* kTheme = "GreenIland_theme";

// The engine as the game sets it up, on the null and recording backends,
// with the theme scenes registered.
struct GameWorld {
    explicit GameWorld(std::unique_ptr<engine::RenderBackend> backend = std::make_unique<engine::NullRenderBackend>(),
                       std::span<const DataFile> files = embeddedDataFiles()) {
        input.setBackend(&script);
        runtime.addSystem<engine::UiSystem>(runtime, input);
        runtime.addSystem<engine::PhysicsWorld>();
        runtime.addSystem<engine::RenderSystem>(std::move(backend));
        runtime.addSystem<engine::Preferences>().use(std::make_unique<engine::MemoryPreferenceStore>());
        // The system and its backend are given the same runtime clock, so recorded sounds follow
        // the stepped frames.
        runtime.addSystem<engine::AudioSystem>(runtime.time(),
                                               std::make_unique<engine::RecordingAudioBackend>(runtime.time()));
        runtime.addSystem<engine::TweenSystem>();
        registered = registerThemeScenes(runtime, files);
    }

    // Parsed on the first call and shared from then on. It holds the embedded files even when this
    // world was given others.
    static std::shared_ptr<const ContentLibrary> library() {
        static const auto shipped = std::make_shared<const ContentLibrary>(loadContent(embeddedDataFiles()));
        return shipped;
    }

    // Loads the theme scene for that level and train and runs its first frame.
    void load(int level, int train = 1, const char* scene = kTheme) {
        GlobalVariables::iCurrentLevel = level;
        // Trains count from 1 for the caller and from 0 in the global: train 10 is stored as 9.
        GlobalVariables::i_CurrentTrainSelected = train - 1;
        // A failure leaves only this function, so the calling test still goes on.
        ASSERT_TRUE(runtime.loadScene(scene)) << scene;
        frame();
        frame();
    }

    void frame() { runtime.frame(1.0f / static_cast<float>(framesPerSecond)); }
    // Rounds to the nearest whole frame, so that a product just under a whole number does not lose
    // one: 0.11 s at 30 frames a second is 3.3, hence 3 frames.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * static_cast<float>(framesPerSecond) + 0.5f); ++i) frame();
    }

    // Must be above zero, as each step is its reciprocal.
    int framesPerSecond = 60;
    bool registered = false;

    engine::ScriptedInputBackend script;
    engine::Runtime runtime;
    // Initialised from `runtime`, so it must stay declared after it.
    engine::Input& input = runtime.addSystem<engine::Input>();
};

}  // namespace railhop::content::test
