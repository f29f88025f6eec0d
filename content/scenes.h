#pragma once

#include <string>

namespace engine {
class GameObject;
class Runtime;
}

namespace railhop::content {

// The scene the game starts in.
inline constexpr const char* kBootScene = "Boot";

// Registers the builder of every scene of the game.
void registerScenes(engine::Runtime& runtime);

// The advertising component, which the boot scene holds and which stays for
// the whole run; `sceneAfterBoot` is where it sends the game a second later
// (empty: nowhere, for a start straight in a scene).
void addAdvertising(engine::GameObject& host, const std::string& sceneAfterBoot);

// Starts straight in a scene instead of the boot scene: the advertising
// component the boot scene would have left behind comes along (once for the
// run), then the scene loads at the end of the frame; a theme scene holding
// the current level is recorded as the level map's choice. False when no
// scene has that name.
bool startInScene(engine::Runtime& runtime, const std::string& scene);

// The theme scene that holds the level, from the shipped themes file; empty
// when no theme lists it.
std::string themeSceneOfLevel(int level);

}  // namespace railhop::content
