/*
 * Derives the star thresholds from the full XP on awake: a total of 250 gives 125, 213 and 250.
 */
#include "game/frontend/level_details_in_level_selection.h"

#include <cmath>

namespace railhop {

void LevelDetailsInLevelSelection::awake() { CalculateXPTargets(); }

void LevelDetailsInLevelSelection::CalculateXPTargets() {
    const float total = static_cast<float>(mi_XPTotal);
    mi_XP1 = static_cast<std::int32_t>(std::ceil(0.5f * total));
    mi_XP2 = static_cast<std::int32_t>(std::ceil(0.85f * total));
    mi_XP3 = mi_XPTotal;
}

}  // namespace railhop
