#pragma once

namespace engine {
class Scene;
}

namespace railhop {
class SoundController;
}

namespace railhop::content {

// The scene's "SoundController" with its sources (clicks, horn, brake, the
// background loop, the train's running sound, the level-end jingles), the
// game's clips made first if this run has none yet.
SoundController& addSceneSounds(engine::Scene& scene);

}  // namespace railhop::content
