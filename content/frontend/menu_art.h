#pragma once

namespace engine {
class Runtime;
}

namespace railhop::content {

// The menu's own pictures, white to be tinted: the speaker struck out while
// the sound is off, and the save disk.
namespace menuArt {
inline constexpr const char* kSoundOff = "icon_sound_off";
inline constexpr const char* kSaveGame = "icon_save_game";
}  // namespace menuArt

// Paints them for this run if it has none yet.
void ensureMenuArt(engine::Runtime& runtime);

}  // namespace railhop::content
