#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace railhop::content {

struct ThemeLook;

// What falls from the look's sky around `camera`: snow where the look has a
// snowfall, one mesh of flakes that goes with the camera; nothing otherwise.
void buildWeather(engine::Scene& scene, const ThemeLook& look, engine::Transform& camera);

}  // namespace railhop::content
