#pragma once

// A step's trigger and contact events, handed once the step is done to the
// PhysicsEvents listeners of both colliders.

#include <cstdint>
#include <vector>

#include "engine/physics/touch_pairs.h"

namespace engine {

class Collider;

namespace detail {

class TouchEvents {
public:
    enum class Kind { Exit, Enter, Contact };

    void clear() { events_.clear(); }
    // `pair` indexes the pairs' found() for a contact.
    void add(Kind kind, const Touch& touch, uint32_t pair = 0);
    // In the order added.
    void send(const TouchPairs& pairs) const;

private:
    // A collider of an event. It is checked again before delivery, since an
    // earlier handler may have taken it out of the world.
    struct Side {
        Collider* collider = nullptr;
        uint64_t serial = 0;
    };
    struct Event {
        Kind kind = Kind::Exit;
        Side a;
        Side b;
        uint32_t pair = 0;
    };

    static Side sideOf(const ColliderProxy& proxy);
    static bool live(const Side& side);
    template <typename Call>
    static void deliver(const Side& side, Call call);
    static void dispatch(const Event& event, const TouchPairs& pairs);

    std::vector<Event> events_;  // kept from step to step so that a step allocates nothing
};

}  // namespace detail
}  // namespace engine
