/*
 * Hands the runtime a builder for each scene name and offers two ways into the game. The usual way
 * is the boot scene, whose advertising component then leads on to the menu. The other,
 * startInScene, makes that component itself if none exists, records the theme where it fits, and
 * asks for the chosen scene.
 */
#include "content/scenes.h"

#include <algorithm>

#include "content/assets/game_assets.h"
#include "content/data/content_library.h"
#include "content/frontend/front_end_scenes.h"
#include "content/theme/theme_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/core/front_end_state.h"
#include "game/core/global_variables.h"
#include "game/services/game_configs.h"
#include "game/services/zarn_ads_example.h"

namespace railhop::content {

void registerScenes(engine::Runtime& runtime) {
    runtime.registerScene(kBootScene, [](engine::Scene& scene) {
        // Made while the title shows, for the menu that follows.
        startMakingGameAssets();
        buildTitleScreen(scene, "BootCanvas");
        addAdvertising(scene.createObject("GameConfigs"), "Menu");
    });
    runtime.registerScene("LoadingScene", buildLoadingScene);
    runtime.registerScene("Menu", buildMenuScene);
    runtime.registerScene("TrainSelection", buildTrainSelectionScene);
    runtime.registerScene("LevelSelection", buildLevelSelectionScene);
    registerThemeScenes(runtime);
}

void addAdvertising(engine::GameObject& host, const std::string& sceneAfterBoot) {
    host.addComponent<GameConfigs>().sceneAfterBoot = sceneAfterBoot;
    host.addComponent<ZarnAdsExample>();
}

std::string themeSceneOfLevel(int level) {
    // The themes file is found and parsed anew on every call. The first theme that lists the level
    // wins, so a level listed twice belongs to the earlier theme.
    for (const DataFile& file : embeddedDataFiles()) {
        if (file.name != kThemesFile) continue;
        for (const ThemePlan& theme : parseThemes(file.text, file.name)) {
            if (std::find(theme.levels.begin(), theme.levels.end(), level) != theme.levels.end()) return theme.scene;
        }
    }
    return {};
}

bool startInScene(engine::Runtime& runtime, const std::string& scene) {
    // Tested first, so that an unknown name leaves neither an advertising object nor a changed
    // record behind.
    if (!runtime.hasScene(scene)) return false;
    // The target is empty here because "Menu" would pull the game out of the chosen scene.
    if (!GameConfigs::mee) addAdvertising(runtime.createObject("GameConfigs"), "");
    // Straight into a level's theme stands for the level map's choice, so Retry plays it again.
    if (scene == themeSceneOfLevel(GlobalVariables::iCurrentLevel)) LevelSelectionRecord::PlayingTheme = scene;
    return runtime.loadScene(scene);
}

}  // namespace railhop::content
