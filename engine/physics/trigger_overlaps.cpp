/*
 * Compares this step's trigger overlaps with the last step's and reports the differences as exits
 * and enters.
 */
#include "engine/physics/trigger_overlaps.h"

#include <utility>

namespace engine::detail {
namespace {

// Those in `from` and not in `to`; both are sorted by key.
void addMissing(const std::vector<Touch>& from, const std::vector<Touch>& to, TouchEvents::Kind kind,
                TouchEvents& events) {
    auto t = to.begin();
    // One pass over both lists, which must be sorted: from keys 1, 3, 5 to keys 3, 4 it reports 1
    // and 5.
    for (const Touch& x : from) {
        while (t != to.end() && byKey(*t, x)) ++t;
        if (t == to.end() || byKey(x, *t)) events.add(kind, x);
    }
}

}  // namespace

void TriggerOverlaps::update(const TouchPairs& pairs, TouchEvents& events) {
    now_.clear();
    for (const FoundPair& f : pairs.found()) {
        // Strictly below zero, so colliders that just meet at distance 0 do not overlap.
        if (f.trigger && f.closest < 0) now_.push_back(f.touch);
    }
    addMissing(overlaps_, now_, TouchEvents::Kind::Exit, events);
    addMissing(now_, overlaps_, TouchEvents::Kind::Enter, events);
    std::swap(overlaps_, now_);
}

}  // namespace engine::detail
