#pragma once

// A step's contact records gathered by pair of colliders, in key order.

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_events.h"

namespace engine::detail {

// Solids closer than this count as touching, so that resting contacts do
// not flicker; triggers need a true overlap.
constexpr float kTouching = 0.01f;

struct PairKey {
    uint64_t lo = 0;
    uint64_t hi = 0;
    auto operator<=>(const PairKey&) const = default;
};

// Two colliders overlapping (triggers) or touching (solids); `a` has the
// lower serial.
struct Touch {
    PairKey key;
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
};

inline bool byKey(const Touch& x, const Touch& y) { return x.key < y.key; }

// For a collider leaving the world.
void dropTouchesOf(std::vector<Touch>& touches, const ColliderProxy& proxy);

// What one step found between a pair of colliders.
struct FoundPair {
    Touch touch;
    bool trigger = false;
    float closest = 0;
    uint32_t firstRun = 0;
    uint32_t runCount = 0;
};

class TouchPairs {
public:
    // `records` must stay as they are while the pairs are used.
    void gather(const std::vector<ContactRecord>& records);
    const std::vector<FoundPair>& found() const { return found_; }
    // The points of a pair that touch, with normals towards its first collider.
    std::vector<ContactPoint> pointsOf(const FoundPair& pair) const;

private:
    // A run of records between one pair of colliders (the points of one
    // manifold come together).
    struct Run {
        PairKey key;
        uint32_t first = 0;  // records[first, first + count)
        uint32_t count = 0;
        auto operator<=>(const Run&) const = default;
    };

    const std::vector<ContactRecord>* records_ = nullptr;
    // Kept from step to step so that a step allocates nothing.
    std::vector<Run> runs_;
    std::vector<FoundPair> found_;
};

}  // namespace engine::detail
