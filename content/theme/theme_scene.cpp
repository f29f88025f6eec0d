/*
 * Registers one scene per theme as a list of build steps that run when the scene loads. The first
 * step makes the kit, lighting, controllers and trains, then comes one step per level, and the
 * last adds sounds and the HUD. The steps pass their results on through a shared Build, so they
 * must run in that order. Content is parsed before registration starts, and a data error there is
 * logged and leaves these scenes out.
 */
#include "content/theme/theme_scene.h"

#include <vector>

#include "content/assets/game_assets.h"
#include "content/data/data_error.h"
#include "content/sounds/scene_sounds.h"
#include "content/sprites/game_sprites.h"
#include "content/theme/hud_builder.h"
#include "content/theme/level_builder.h"
#include "content/theme/theme_look.h"
#include "content/theme/weather.h"
#include "content/theme/world_kit.h"
#include "content/trains/train_template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_smooth_follow_with_rotation.h"
#include "game/core/global_variables.h"
#include "game/gameplay/driving_cues.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/gameplay_buttons.h"
#include "game/gameplay/level_enabler.h"
#include "game/input/input_manager.h"
#include "game/input/status_ui.h"

namespace railhop::content {
namespace {

using engine::GameObject;

// What the steps of one load hand on to each other.
struct Build {
    WorldKit kit;
    GamePlayManager* manager = nullptr;
    LevelEnabler* enabler = nullptr;
    GameObject* levels = nullptr;
};

GameObject& camera(engine::Scene& scene, DrivingSession& session) {
    GameObject& o = scene.createObject("Main Camera");
    o.setTag("MainCamera");
    engine::Camera& cam = o.addComponent<engine::Camera>();
    cam.clearFlags = engine::CameraClear::Sky;
    cam.fieldOfView = 58;
    cam.nearClip = 0.3f;
    cam.farClip = 1400;
    o.addComponent<StatusUI>();
    o.addComponent<InputManager>();
    o.addComponent<CameraSmoothFollowWithRotation>()._session = &session;
    return o;
}

// The world, the controllers and the trains.
void firstStep(Build& b, engine::Scene& scene, const ContentLibrary& library, const ThemePlan& theme) {
    // The Build outlives a load because the registered steps share it. Clearing it here keeps a
    // second load from using pointers to objects of the previous scene.
    b = Build{};
    // The game's pictures and clips are made on another thread while the levels are built.
    startMakingGameAssets();
    b.kit = makeWorldKit();
    lightTheScene(scene, theme.look);
    // The controllers come first, so that the level enabler switches the
    // levels off before anything in them wakes.
    GameObject& game = scene.createObject("GameManager");
    b.enabler = &game.addComponent<LevelEnabler>();
    b.manager = &game.addComponent<GamePlayManager>();
    game.addComponent<DrivingCues>();
    b.manager->_cColorForNormalText = {1, 1, 1, 1};
    b.manager->_cColorForWaringText = {1, 0.25f, 0.2f, 1};
    buildWeather(scene, theme.look, camera(scene, *b.manager).transform());
    GameObject& templates = scene.createObject("Templates");
    // Switched off before anything is built under it, so that the template trains do not start
    // running as part of the scene.
    templates.setActive(false);
    GameObject& crash = buildCrashEffect(scene, &templates.transform());
    for (const TrainPlan& t : library.trains) {
        b.manager->_DiffTrains.push_back(
            &buildTrainTemplate(scene, &templates.transform(), t, b.kit.train, &crash, b.manager));
    }
    b.levels = &scene.createObject("Levels");
}

void levelStep(Build& b, engine::Scene& scene, const LevelPlan& plan, const ThemeLook& look) {
    // Only the level being played is built; of the others the level enabler
    // needs their objects alone, which it keeps switched off.
    if (plan.level != GlobalVariables::iCurrentLevel) {
        // Either branch adds one root, so levels_all keeps the order of the theme's levels. The
        // current level is read when the step runs, not when the scene is registered.
        b.enabler->levels_all.push_back(&buildLevelRoot(scene, &b.levels->transform(), plan));
        return;
    }
    LevelObjects level = buildLevel(scene, &b.levels->transform(), plan, look, b.kit);
    b.enabler->levels_all.push_back(level.root);
    // The manager holds the stations and junctions of the level being played.
    b.manager->_scrTrackChangeHandlerInOrder = level.junctions;
    // These lists share one order, the one in which the stations were built. If the current level
    // is not in this theme, they stay empty.
    b.manager->_StationTrigger = level.stationTriggers;
    b.manager->_StationRoadBlocker = level.roadBlockers;
    b.manager->_StationCharacters = level.passengers;
}

void lastStep(Build& b, engine::Scene& scene) {
    ensureGameSprites(scene.runtime());
    addSceneSounds(scene);
    GameObject& ui = scene.createObject("UI");
    buildGameplayHud(scene, &ui.transform(), *b.manager);
    // Comes after the HUD is built, since the buttons are bound under the same UI object.
    bindGameplayButtons(ui.transform(), *b.manager, *b.enabler);
}

}  // namespace

void registerThemeScenes(engine::Runtime& runtime, const std::shared_ptr<const ContentLibrary>& library) {
    for (const ThemePlan& theme : library->themes) {
        const std::vector<const LevelPlan*> levels = library->levelsOf(theme);
        // A theme without levels gets no scene at all.
        if (levels.empty()) continue;
        auto build = std::make_shared<Build>();
        std::vector<engine::SceneBuilder> steps;
        // theme is captured by reference and plan as a pointer, both into the library. Each step
        // therefore also holds the shared library, which keeps them valid after this function
        // returns.
        steps.push_back([build, library, &theme](engine::Scene& scene) { firstStep(*build, scene, *library, theme); });
        for (const LevelPlan* plan : levels) {
            steps.push_back(
                [build, library, plan, &theme](engine::Scene& scene) { levelStep(*build, scene, *plan, theme.look); });
        }
        steps.push_back([build, library](engine::Scene& scene) {
            lastStep(*build, scene);
            // Drops this Build's hold on the kit once the scene is complete; the next load makes a
            // new one.
            build->kit = WorldKit{};
        });
        // Three levels make five steps: the first, one per level, and the last.
        runtime.registerScene(theme.scene, std::move(steps));
    }
}

bool registerThemeScenes(engine::Runtime& runtime, std::span<const DataFile> files) {
    try {
        // loadContent finishes before the first scene is registered, so a DataError from it leaves
        // nothing half registered. Other exceptions pass through to the caller.
        registerThemeScenes(runtime, std::make_shared<const ContentLibrary>(loadContent(files)));
        return true;
    } catch (const DataError& e) {
        engine::logError("Content error: {}; the gameplay scenes are left out", e.what());
        return false;
    }
}

// Uses the data files embedded in the program. The result is dropped here, so a content error
// shows up in the log alone.
void registerThemeScenes(engine::Runtime& runtime) { registerThemeScenes(runtime, embeddedDataFiles()); }

}  // namespace railhop::content
