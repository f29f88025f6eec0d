/*
 * Puts the showroom scene together from its parts, which pass what they make to each other through
 * one ShowroomWorld that lives only as long as the build. The order matters: art, sounds and
 * textures are registered before anything is built, the train is built before the cameras that
 * follow it, and the HUD comes last because it reads the train, the main camera and the map
 * camera.
 */
#include "content/showroom/showroom.h"

#include "content/art/ui_art.h"
#include "content/showroom/showroom_camera.h"
#include "content/showroom/showroom_parts.h"
#include "content/sounds/game_sounds.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"

namespace railhop::content {
namespace {

using engine::Vec3;

void light(engine::Scene& scene) {
    auto* render = scene.runtime().system<engine::RenderSystem>();
    // Without a render system the sky, fog and ambient settings are skipped, but the sun is still
    // made.
    if (render) {
        engine::RenderSettings& s = render->settings();
        s.skyColor = {0.33f, 0.56f, 0.86f, 1};
        s.fogColor = {0.78f, 0.86f, 0.93f, 1};
        s.ambientSky = {0.6f, 0.68f, 0.8f, 1};
        s.ambientGround = {0.4f, 0.38f, 0.33f, 1};
        s.ambientIntensity = 0.85f;
        s.fog = true;
        s.fogStart = 90;
        s.fogEnd = 520;
    }
    // Afternoon sun from over the overview camera's left shoulder: the faces
    // it sees are lit and the shadows fall forward and to the right.
    engine::GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({45, 146, 0});
    auto& l = sun.addComponent<engine::Light>();
    l.color = {1.0f, 0.94f, 0.84f, 1};
    l.intensity = 1.05f;
}

ShowroomCamera& cameras(engine::Scene& scene, ShowroomWorld& world) {
    engine::GameObject& main = scene.createObject("Main Camera");
    main.setTag("MainCamera");
    auto& camera = main.addComponent<engine::Camera>();
    camera.fieldOfView = 50;
    camera.nearClip = 0.3f;
    camera.farClip = 900;
    camera.clearFlags = engine::CameraClear::Sky;
    // Small scenery is dropped beyond 70 units, long before the far plane at 900, so its layer
    // costs little in the distance.
    camera.layerCullDistances[kSmallSceneryLayer] = 70;
    auto& rig = main.addComponent<ShowroomCamera>();
    rig.train = world.train;
    rig.overviewPosition = {kOverviewPosition[0], kOverviewPosition[1], kOverviewPosition[2]};
    rig.overviewTarget = {kOverviewTarget[0], kOverviewTarget[1], kOverviewTarget[2]};
    // Needed after the fields above are set: the rig starts in the overview, where its
    // lateUpdate() leaves the camera alone, so nothing else would put it in place.
    rig.cut();

    // The map: straight down on the loop, north up, in the top-left corner.
    engine::GameObject& map = scene.createObject("Map Camera");
    map.transform().setPosition({0, 150, 0});
    map.transform().setEulerAngles({90, 0, 0});
    auto& top = map.addComponent<engine::Camera>();
    top.orthographic = true;
    top.orthographicSize = 82;
    top.nearClip = 1;
    top.farClip = 300;
    top.depth = 1;
    top.shadows = false;
    top.clearFlags = engine::CameraClear::SolidColor;
    top.clearColor = {0.3f, 0.45f, 0.28f, 1};
    // Clears two bits of the mask, so the map shows neither the small scenery nor the sky layer
    // and keeps its other layers.
    top.cullingMask &= ~((1u << kSmallSceneryLayer) | (1u << kSkyLayer));
    world.map = &top;  // the HUD gives it its corner
    return rig;
}

}  // namespace

void buildShowroom(engine::Scene& scene) {
    engine::Runtime& runtime = scene.runtime();
    if (auto* render = runtime.system<engine::RenderSystem>()) sprites::registerUiArt(render->textures());
    // The "horn" clip stands for the whole set: if it is there, the sounds are taken as registered
    // and are not made again when the scene is rebuilt.
    if (auto* audio = runtime.system<engine::AudioSystem>(); audio && !audio->hasClip("horn")) registerGameSounds(*audio);
    registerShowroomTextures(scene);

    light(scene);
    ShapeMaker make(scene);
    ShowroomWorld world;
    buildScenery(make, world);
    buildTrain(make, world);
    // The call also fills in world.map, which buildHud() reads next.
    world.camera = &cameras(scene, world);
    buildHud(scene, world);
}

void registerShowroom(engine::Runtime& runtime) { runtime.registerScene(kShowroomScene, buildShowroom); }

}  // namespace railhop::content
