/*
 * Derives a level's coin rewards and XP requirements for three tiers from its two maximums when
 * the object wakes.
 */
#include "game/gameplay/level_data.h"

namespace railhop {

std::int32_t shareOf(std::int32_t maximum, int percent) {
    // Widened first, as the product can exceed 32 bits.
    const std::int64_t scaled = static_cast<std::int64_t>(maximum) * percent;
    // Integer ceiling, also right for a negative product.
    std::int64_t share = scaled / 100;
    // 75 at 50 percent: 3750 gives 37, remainder 50, so 38.
    if (scaled % 100 > 0) ++share;
    return static_cast<std::int32_t>(share);
}

void LevelData::awake() { CalculateRewardsForLevel(); }

void LevelData::CalculateRewardsForLevel() {
    mi_CoinReward1 = shareOf(_iMaximumRewards, 50);
    mi_CoinReward2 = shareOf(_iMaximumRewards, 85);
    mi_CoinReward3 = _iMaximumRewards;
    mi_XPRequired1 = shareOf(_iMaximumXPToGainForRewards, 50);
    mi_XPRequired2 = shareOf(_iMaximumXPToGainForRewards, 85);
    mi_XPRequired3 = _iMaximumXPToGainForRewards;
}

}  // namespace railhop
