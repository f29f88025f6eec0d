#include "content/scenes.h"

#include "content/showroom/showroom.h"
#include "content/theme/theme_scene.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/services/game_configs.h"
#include "game/services/zarn_ads_example.h"

namespace railhop::content {

void registerScenes(engine::Runtime& runtime) {
    // The advertising component starts here and stays for the whole run; a
    // second later it moves the game on to the menu.
    runtime.registerScene(kBootScene, [](engine::Scene& scene) {
        engine::GameObject& ads = scene.createObject("GameConfigs");
        ads.addComponent<GameConfigs>();
        ads.addComponent<ZarnAdsExample>();
    });
    registerShowroom(runtime);
    registerThemeScenes(runtime);
}

}  // namespace railhop::content
