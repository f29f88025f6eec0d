#pragma once

// Colliders without a body do not say when their objects move, so each step
// their transforms, and every transform above them, are compared with what
// was seen the step before. Only the colliders that moved are worked out
// again.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Transform;

namespace detail {

struct ColliderProxy;

class StaticWatch {
public:
    // Colliders came or went, or found a body: the next look starts afresh.
    void invalidate() { stale_ = true; }
    // The static colliders among `colliders` that may have moved since the
    // last look: every one of them on a fresh start.
    const std::vector<ColliderProxy*>& look(const std::vector<std::unique_ptr<ColliderProxy>>& colliders);

private:
    // One transform of a chain, as last seen.
    struct Link {
        const Transform* parent = nullptr;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    struct Watch {
        ColliderProxy* proxy = nullptr;
        const Transform* transform = nullptr;  // the collider's own
        uint32_t first = 0;  // its chain: links_[first, first + count), its own transform first
        uint32_t count = 0;
    };

    static bool record(const Transform& transform, Link* links, uint32_t count);

    std::vector<Watch> watches_;
    std::vector<Link> links_;
    std::vector<ColliderProxy*> moved_;
    bool stale_ = true;
};

}  // namespace detail
}  // namespace engine
