#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace railhop {

// The facts of one level that its marker on the level map holds for the
// details popup: station stops, time limit and the XP for one, two and
// three stars.
class LevelDetailsInLevelSelection : public engine::Behaviour {
public:
    std::int32_t mi_StopsCount = 0;
    std::int32_t mi_TimerCountinSec = 0;
    std::int32_t mi_XPTotal = 0;
    std::int32_t mi_XP1 = 0;
    std::int32_t mi_XP2 = 0;
    std::int32_t mi_XP3 = 0;
    // The level has been made: one that has not shows "Coming soon" and
    // cannot be started.
    bool mb_IsPlayable = false;

    void awake() override;

    // Half and 85 % of the full XP, each rounded up, and the full XP. The
    // shares are taken in single precision; for whole XP they come out as
    // the level's own star thresholds do.
    void CalculateXPTargets();
};

}  // namespace railhop
