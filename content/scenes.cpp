#include "content/scenes.h"

#include "content/showroom/showroom.h"
#include "content/theme/theme_scene.h"
#include "engine/core/runtime.h"

namespace railhop::content {

void registerScenes(engine::Runtime& runtime) {
    runtime.registerScene(kBootScene, [](engine::Scene& scene) { scene.createObject("Boot"); });
    registerShowroom(runtime);
    registerThemeScenes(runtime);
}

}  // namespace railhop::content
