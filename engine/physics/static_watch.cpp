#include "engine/physics/static_watch.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_entries.h"

namespace engine::detail {
namespace {

uint32_t chainLength(const Transform& t) {
    uint32_t n = 0;
    for (const Transform* p = &t; p; p = p->parent()) ++n;
    return n;
}

}  // namespace

// Writes the chain from `transform` up; false when it is not `count` long.
bool StaticWatch::record(const Transform& transform, Link* links, uint32_t count) {
    if (chainLength(transform) != count) return false;
    const Transform* t = &transform;
    for (uint32_t i = 0; i < count; ++i, t = t->parent()) {
        links[i] = {t->parent(), t->localPosition(), t->localRotation(), t->localScale()};
    }
    return true;
}

const std::vector<ColliderProxy*>& StaticWatch::look(const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
    moved_.clear();
    if (stale_) {
        stale_ = false;
        watches_.clear();
        links_.clear();
        for (const auto& owned : colliders) {
            ColliderProxy* p = owned.get();
            if (p->body || !p->object) continue;
            moved_.push_back(p);
            const Transform& t = p->collider->transform();
            const uint32_t count = chainLength(t);
            watches_.push_back({p, &t, static_cast<uint32_t>(links_.size()), count});
            links_.resize(links_.size() + count);
            record(t, &links_[watches_.back().first], count);
        }
        return moved_;
    }
    constexpr size_t kAhead = 8;
    for (size_t n = 0; n < watches_.size(); ++n) {
        // The transforms lie all over memory: ask for them ahead of time.
        if (n + kAhead < watches_.size()) __builtin_prefetch(watches_[n + kAhead].transform);
        const Watch& w = watches_[n];
        // Each transform read is the live parent of the one before it, so a
        // chain that changed is never followed into a freed transform.
        const Transform* t = w.transform;
        bool same = true;
        for (uint32_t i = 0; i < w.count && same; ++i, t = t->parent()) {
            const Link& l = links_[w.first + i];
            same = t->parent() == l.parent && t->localPosition() == l.position && t->localRotation() == l.rotation &&
                   t->localScale() == l.scale;
        }
        if (same) continue;
        moved_.push_back(w.proxy);
        if (!record(*w.transform, &links_[w.first], w.count)) stale_ = true;
    }
    return moved_;
}

}  // namespace engine::detail
