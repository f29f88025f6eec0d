#pragma once

// Overlaps of triggers, kept from step to step: a pair that starts to
// overlap enters, one that stops exits.

#include <vector>

#include "engine/physics/touch_events.h"
#include "engine/physics/touch_pairs.h"

namespace engine::detail {

class TriggerOverlaps {
public:
    // The exits, then the enters, each in key order.
    void update(const TouchPairs& pairs, TouchEvents& events);
    // Ends its overlaps without exits.
    void forget(const ColliderProxy& proxy) { dropTouchesOf(overlaps_, proxy); }

private:
    std::vector<Touch> overlaps_;  // by key
    std::vector<Touch> now_;       // kept from step to step so that a step allocates nothing
};

}  // namespace engine::detail
