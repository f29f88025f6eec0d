/*
 * Applies a theme's look to a scene by copying its sky, fog and ambient values into the renderer's
 * settings and adding a sun object with a light.
 */
#include "content/theme/theme_look.h"

#include "content/data/theme_plan.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"

namespace railhop::content {

void lightTheScene(engine::Scene& scene, const ThemeLook& look) {
    // A runtime without a render system skips these settings, but the sun is still created. The
    // settings belong to the renderer, so they replace the ones set before.
    if (auto* render = scene.runtime().system<engine::RenderSystem>()) {
        engine::RenderSettings& s = render->settings();
        s.skyColor = look.sky;
        s.fogColor = look.fog;
        s.fog = true;
        s.fogStart = look.fogStart;
        s.fogEnd = look.fogEnd;
        s.ambientSky = look.ambientSky;
        s.ambientGround = look.ambientGround;
        s.ambientIntensity = look.ambient;
    }
    engine::GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({look.sunPitch, look.sunYaw, 0});
    engine::Light& light = sun.addComponent<engine::Light>();
    light.color = look.sunColor;
    light.intensity = look.sunIntensity;
}

}  // namespace railhop::content
