#include "content/scenes.h"

#include "content/showroom/showroom.h"
#include "engine/core/runtime.h"

namespace railhop::content {

void registerScenes(engine::Runtime& runtime) {
    runtime.registerScene(kBootScene, [](engine::Scene& scene) { scene.createObject("Boot"); });
    registerShowroom(runtime);
}

}  // namespace railhop::content
