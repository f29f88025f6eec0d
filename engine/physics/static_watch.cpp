/*
 * Picks out the bodiless colliders to be placed again by comparing transform versions.
 */
#include "engine/physics/static_watch.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_entries.h"

namespace engine::detail {

const std::vector<ColliderProxy*>& StaticWatch::look(const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
    moved_.clear();
    if (stale_) {
        stale_ = false;
        watches_.clear();
        for (const auto& owned : colliders) {
            ColliderProxy* p = owned.get();
            if (p->body || !p->object) continue;
            moved_.push_back(p);
            const Transform& t = p->collider->transform();
            watches_.push_back({p, &t, t.version()});
        }
        // A version read just now cannot tell whether the collider moved earlier, so a fresh start
        // reports all it watches.
        return moved_;
    }
    // Watches hold plain pointers, so invalidate() must come before the next look when a collider
    // goes.
    for (Watch& w : watches_) {
        const std::uint64_t version = w.transform->version();
        if (version == w.version) continue;
        w.version = version;
        moved_.push_back(w.proxy);
    }
    return moved_;
}

}  // namespace engine::detail
