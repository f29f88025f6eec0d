#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace railhop {

// The look of a gate's lock on the level map, worked out each time it is
// switched on (when the page opens, and when the map comes back after the
// gate popup): bright while its gate is the next to open, dim while it is
// further on, gone once the gate is open.
class GateLockLook : public engine::Behaviour {
public:
    int gateLevel = 0;
    engine::Color dueColor{1, 1, 1, 1};
    engine::Color aheadColor{1, 1, 1, 1};

    void onEnable() override;
};

}  // namespace railhop
