/*
 * Builds the snowfall as a single mesh: a random pattern of flakes for one tile, repeated in a
 * block of 3 by 3 by 3 tiles. The tile size comes from the FallingSnow component, which is
 * therefore created before the mesh and is also given the camera. Flake count follows the look's
 * snowfall density, and a density of zero or less creates no object.
 */
#include "content/theme/weather.h"

#include "content/data/theme_plan.h"
#include "content/props/shape_builder.h"
#include "content/theme/level_site.h"
#include "engine/render/material.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/cameras/falling_snow.h"

namespace railhop::content {

using engine::Vec3;

void buildWeather(engine::Scene& scene, const ThemeLook& look, engine::Transform& camera) {
    const float density = look.scenery.snowfall;
    if (density <= 0) return;
    engine::GameObject& o = scene.createObject("Snowfall");
    FallingSnow& snow = o.addComponent<FallingSnow>();
    snow._camera = &camera;
    const Vec3 tile = snow.tile;
    // One tile's flakes, the same in every tile so that the tiles join up.
    const int flakes = static_cast<int>(density * tile.x * tile.y * tile.z / 100);
    // A fixed seed gives the same snow on each run.
    Random random(7);
    std::vector<Vec3> pattern;
    for (int i = 0; i < flakes; ++i) {
        // x and y are drawn in statements of their own, as C++ leaves the order of evaluating
        // function arguments open.
        const float x = random.range(0, tile.x);
        const float y = random.range(0, tile.y);
        pattern.emplace_back(x, y, random.range(0, tile.z));
    }
    ShapeBuilder b;
    engine::Color white = look.scenery.snow.value_or(engine::Color{1, 1, 1, 1});
    // The alpha is set after the colour is chosen, so it applies to a look's own snow colour as
    // well as to plain white.
    white.a = 0.9f;
    b.setColor(white);
    constexpr float kFlake = 0.07f;
    // The cost grows quickly: 20 flakes in the pattern become 540 in the block, at eight triangles
    // each 4,320.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            for (int z = 0; z < 3; ++z) {
                const Vec3 offset = Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * tile;
                for (const Vec3& p : pattern) {
                    // A tiny octahedron, seen the same from every side.
                    const Vec3 c = offset + p;
                    for (const float sx : {-1.0f, 1.0f}) {
                        for (const float sy : {-1.0f, 1.0f}) {
                            for (const float sz : {-1.0f, 1.0f}) {
                                b.triangle(c + Vec3(sx * kFlake, 0, 0), c + Vec3(0, sy * kFlake, 0),
                                           c + Vec3(0, 0, sz * kFlake), {sx, sy, sz});
                            }
                        }
                    }
                }
            }
        }
    }
    // Blended, which also keeps the flakes from throwing shadows.
    o.addComponent<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(b.take()),
        std::make_shared<engine::Material>(engine::Material{.name = "snowflakes", .lit = false, .transparent = true}));
}

}  // namespace railhop::content
