/*
 * Reports solid pairs that touch now and did not the step before, then keeps the present pairs for
 * the next comparison.
 */
#include "engine/physics/solid_contacts.h"

#include <algorithm>
#include <utility>

namespace engine::detail {

void SolidContacts::update(const TouchPairs& pairs, TouchEvents& events) {
    now_.clear();
    const std::vector<FoundPair>& found = pairs.found();
    for (uint32_t i = 0; i < found.size(); ++i) {
        const FoundPair& f = found[i];
        if (f.trigger || f.closest > kTouching) continue;
        now_.push_back(f.touch);
        // contacts_ was filled in the key order of found(), which the binary search needs.
        if (!std::binary_search(contacts_.begin(), contacts_.end(), f.touch, byKey)) {
            events.add(TouchEvents::Kind::Contact, f.touch, i);
        }
    }
    std::swap(contacts_, now_);
}

}  // namespace engine::detail
