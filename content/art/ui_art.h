#pragma once

#include <string_view>

#include "engine/render/texture_library.h"

// The game's icons and UI shapes, drawn from scratch at start-up. All are
// white on transparent: a UI image's colour tints them.
namespace railhop::content::sprites {

inline constexpr const char* kHorn = "icon/horn";
inline constexpr const char* kBrake = "icon/brake";
inline constexpr const char* kReverse = "icon/reverse";
inline constexpr const char* kCamera = "icon/camera";
inline constexpr const char* kPause = "icon/pause";
inline constexpr const char* kLight = "icon/light";
inline constexpr const char* kSound = "icon/sound";
inline constexpr const char* kStar = "icon/star";
inline constexpr const char* kCoin = "icon/coin";
inline constexpr const char* kLock = "icon/lock";
inline constexpr const char* kIcons[] = {kHorn, kBrake, kReverse, kCamera, kPause, kLight, kSound, kStar, kCoin, kLock};

// Nine-sliced: corners keep their size however the image is stretched.
inline constexpr const char* kRounded = "ui/rounded";  // a rounded rectangle, buttons and panels
inline constexpr const char* kShadow = "ui/shadow";    // its soft shadow, a little larger
inline constexpr const char* kDisc = "ui/disc";        // round knobs and dots

inline constexpr int kIconSize = 128;

// One icon by name; an empty texture for a name that isn't one.
engine::Texture drawIcon(std::string_view name);
// Every icon and shape above into the library.
void registerUiArt(engine::TextureLibrary& textures);

}  // namespace railhop::content::sprites
