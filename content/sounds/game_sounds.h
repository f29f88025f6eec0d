#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {
class AudioSystem;
}

namespace railhop::content {

// The game's clips, made from scratch and the same on every run: "click",
// "click2", "horn", "brake", "background", "crowd", "slow", "fast", "idle",
// "levelcomplete", "levelfailed". Horn, brake, background, crowd and the
// three running sounds loop seamlessly; horn and brake open with an attack
// that is heard once before the held part repeats. "idle" is made to be
// played at pitch 0.2, which turns it into a slow diesel idle.
std::vector<engine::AudioClip> makeGameSounds();

void registerGameSounds(engine::AudioSystem& audio);

}  // namespace railhop::content
