#pragma once

namespace engine {
class Scene;
}

namespace railhop::content {

struct ThemeLook;

// The look's sky, fog and ambient light for the renderer, and its sun "Sun".
void lightTheScene(engine::Scene& scene, const ThemeLook& look);

}  // namespace railhop::content
