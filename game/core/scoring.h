#pragma once

// How a drive earns XP, for the game and for the level checker alike.
namespace railhop {

inline constexpr int kXPSpeed = 10;     // driving XP only above this speed, and within the limit
inline constexpr int kDrivingXP = 5;    // each such second
inline constexpr int kHornXP = 250;     // the horn sounded in a horn zone
inline constexpr int kPenaltyXP = 100;  // a horn zone left silent, a red signal passed

}  // namespace railhop
