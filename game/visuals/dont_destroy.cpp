/*
 * Asks the owning object, on waking, to outlive scene changes.
 */
#include "game/visuals/dont_destroy.h"

#include "engine/core/game_object.h"

namespace railhop {

void DontDestroy::awake() { gameObject().keepAcrossLoads(); }

}  // namespace railhop
