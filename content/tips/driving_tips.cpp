/*
 * Holds the fixed list of driving tips and hands it out by reference.
 */
#include "content/tips/driving_tips.h"

namespace railhop::content {

const std::vector<std::string>& drivingTips() {
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference; being const, it can be read but not changed through it.
    static const std::vector<std::string> tips = {
        "Ease off the throttle well before a speed-limit sign: a heavy train needs room to slow down.",
        "Sound the horn inside every level-crossing zone for extra XP.",
        "A red signal costs XP when you pass it. Wait for green.",
        "Stop with the whole train inside the platform zone, then the doors open.",
        "Push the junction slider before the points to take the other branch.",
        "Keeping close to the limit, never over it, earns XP every second.",
        "Each leg has its own time allowance: watch the clock in the last five seconds.",
        "Change the camera view to see the platform as you come in to stop.",
    };
    return tips;
}

}  // namespace railhop::content
