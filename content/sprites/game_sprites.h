#pragma once

#include <string>

namespace engine {
class Runtime;
class TextureLibrary;
}  // namespace engine

namespace railhop::content {

// The game's pictures, painted from scratch: HUD icons and panels (white, to
// be tinted by the image's colour), stars, the tutorial's hands and the
// speed-limit sign faces. Registered under these names.
namespace sprite {
inline constexpr const char* kRound = "ui_round";  // filled disc
inline constexpr const char* kRing = "ui_ring";    // disc outline
inline constexpr const char* kPanel = "ui_panel";  // rounded rectangle, 3:2
inline constexpr const char* kPill = "ui_pill";    // rounded bar, 4:1
inline constexpr const char* kSoft = "ui_soft";    // soft-edged shade for overlays
inline constexpr const char* kCamera = "icon_camera";
inline constexpr const char* kHorn = "icon_horn";
inline constexpr const char* kLight = "icon_light";
inline constexpr const char* kPause = "icon_pause";
// The whole reverse button, disc and arrow: while driving forwards, and while reverse is engaged.
inline constexpr const char* kForward = "button_forward";
inline constexpr const char* kReverse = "button_reverse";
inline constexpr const char* kOk = "button_ok";  // the tutorial's OK: a green bar with a tick
inline constexpr const char* kBrake = "icon_brake";
inline constexpr const char* kWarning = "icon_warning";  // a warning triangle with its "!"
inline constexpr const char* kSound = "icon_sound";
inline constexpr const char* kHome = "icon_home";
inline constexpr const char* kRetry = "icon_retry";
inline constexpr const char* kNext = "icon_next";
inline constexpr const char* kPlay = "icon_play";
inline constexpr const char* kMore = "icon_more";
inline constexpr const char* kSettings = "icon_settings";  // a cog
inline constexpr const char* kClock = "icon_clock";
inline constexpr const char* kCoin = "icon_coin";
inline constexpr const char* kArrowLeft = "icon_arrow_left";
inline constexpr const char* kArrowRight = "icon_arrow_right";
inline constexpr const char* kStar = "star";
inline constexpr const char* kStarSlot = "star_slot";
inline constexpr const char* kHandTap = "hand_tap";
inline constexpr const char* kHandHold = "hand_hold";
inline constexpr const char* kThrottleKnob = "throttle_knob";
}  // namespace sprite

// The face of a speed-limit sign showing that limit.
std::string speedSignTexture(int limit);

// The limits the signs have faces for, in the order TriggerTextureChanges expects.
inline constexpr int kSignedLimits[] = {25, 30, 50, 60, 80, 100, 130, 150, 180};

// All of the above, painted by the first call in the process (from any
// thread; a call meanwhile waits for it).
const engine::TextureLibrary& paintedGameSprites();
// Copies them into `textures`.
void registerGameSprites(engine::TextureLibrary& textures);
// Into the runtime's renderer, unless it has them already.
void ensureGameSprites(engine::Runtime& runtime);
// The face of one more limit, under speedSignTexture(limit).
void paintSpeedSign(engine::TextureLibrary& textures, int limit);

}  // namespace railhop::content
