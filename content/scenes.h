#pragma once

namespace engine {
class Runtime;
}

namespace railhop::content {

// The scene the game starts in.
inline constexpr const char* kBootScene = "Boot";

// Registers the builder of every scene of the game.
void registerScenes(engine::Runtime& runtime);

}  // namespace railhop::content
