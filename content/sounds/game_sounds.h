#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class AudioSystem;
class Runtime;
}  // namespace engine

namespace railhop::content {

// The game's clips, made from scratch and the same on every run: "click",
// "click2", "horn", "brake", "background", "crowd", "slow", "fast", "idle",
// "levelcomplete", "levelfailed". Horn, brake, background, crowd and the
// three running sounds loop seamlessly; horn and brake open with an attack
// that is heard once before the held part repeats. "idle" is made to be
// played at pitch 0.2, which turns it into a slow diesel idle.
std::vector<engine::AudioClip> makeGameSounds();

// The same, made by the first call in the program (from any thread; a call
// meanwhile waits for it).
const std::vector<engine::AudioClip>& madeGameSounds();
// Copies them into `audio`.
void registerGameSounds(engine::AudioSystem& audio);
// Into the runtime's audio, unless it has them already.
void ensureGameSounds(engine::Runtime& runtime);

}  // namespace railhop::content
