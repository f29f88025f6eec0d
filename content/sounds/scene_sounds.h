#pragma once

namespace engine {
class Scene;
}

namespace railhop {
class SoundController;
}

namespace railhop::content {

// The scene's "SoundController" with its sources (clicks, horn, brake, the
// background loop, the train's running sound, the level-end jingles), with
// the game's clips.
SoundController& addSceneSounds(engine::Scene& scene);

}  // namespace railhop::content
