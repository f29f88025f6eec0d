#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"

namespace railhop {

// ceil(maximum x percent / 100), worked out exactly: the share of a level's
// reward or XP target that one or two stars stand for.
std::int32_t shareOf(std::int32_t maximum, int percent);

// One level's parameters, on its level object (named "LevelData").
class LevelData : public engine::Behaviour {
public:
    // Set in the scene.
    std::int32_t mi_Level = 1;
    // Counted down as the stops are served.
    std::int32_t mi_NoOfStops = 1;
    // Seconds for each leg: entry 0 to the first station, entry k from
    // station k to station k + 1.
    std::vector<std::int32_t> mf_TimeInSec;
    std::int32_t _iMaximumRewards = 0;
    std::int32_t _iMaximumXPToGainForRewards = 0;

    // Computed at creation.
    std::int32_t mi_CoinReward1 = 0;
    std::int32_t mi_CoinReward2 = 0;
    std::int32_t mi_CoinReward3 = 0;
    std::int32_t mi_XPRequired1 = 0;
    std::int32_t mi_XPRequired2 = 0;
    std::int32_t mi_XPRequired3 = 0;

    void awake() override;
    void CalculateRewardsForLevel();
};

}  // namespace railhop
