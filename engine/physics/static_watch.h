#pragma once

// Colliders without a body do not say when their objects move, so each step
// the version of each one's transform, which any move of it or of a transform
// above it changes, is compared with what was seen the step before. Only the
// colliders that moved are worked out again.

#include <cstdint>
#include <memory>
#include <vector>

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
    struct Watch {
        ColliderProxy* proxy = nullptr;
        const Transform* transform = nullptr;  // the collider's own
        std::uint64_t version = 0;            // as last seen
    };

    std::vector<Watch> watches_;
    std::vector<ColliderProxy*> moved_;
    bool stale_ = true;
};

}  // namespace detail
}  // namespace engine
