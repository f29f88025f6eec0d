#pragma once

// Contacts between solids, kept from step to step: a pair that starts to
// touch is a new contact.

#include <vector>

#include "engine/physics/touch_events.h"
#include "engine/physics/touch_pairs.h"

namespace engine::detail {

class SolidContacts {
public:
    // The new contacts, in key order.
    void update(const TouchPairs& pairs, TouchEvents& events);
    void forget(const ColliderProxy& proxy) { dropTouchesOf(contacts_, proxy); }

private:
    std::vector<Touch> contacts_;  // by key
    std::vector<Touch> now_;       // kept from step to step so that a step allocates nothing
};

}  // namespace engine::detail
