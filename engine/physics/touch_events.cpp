/*
 * Queues a step's events and later hands them to both colliders of the pair. The queue keeps a
 * collider with its serial, so that dispatch can tell whether it is still registered as it was.
 * Listeners on the collider's object come first, then those on its body's object. Contacts look
 * their points up by index, so send() needs the pairs as they were when the events were added.
 */
#include "engine/physics/touch_events.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/world_entries.h"

namespace engine::detail {

void TouchEvents::add(Kind kind, const Touch& touch, uint32_t pair) {
    events_.push_back({kind, sideOf(*touch.a), sideOf(*touch.b), pair});
}

void TouchEvents::send(const TouchPairs& pairs) const {
    for (const Event& e : events_) dispatch(e, pairs);
}

TouchEvents::Side TouchEvents::sideOf(const ColliderProxy& proxy) { return {proxy.collider, proxy.serial}; }

bool TouchEvents::live(const Side& side) {
    // A collider put back under another serial is not the one the event was about.
    return side.collider->link_.entry && side.collider->link_.entry->serial == side.serial;
}

template <typename Call>
void TouchEvents::deliver(const Side& side, Call call) {
    std::vector<GameObject*> objects{&side.collider->gameObject()};
    if (const ColliderProxy* p = side.collider->link_.entry; p && p->body) {
        GameObject* bodyObject = &p->body->body->gameObject();
        // A collider on the body's own object would otherwise be told twice.
        if (bodyObject != objects.front()) objects.push_back(bodyObject);
    }
    for (GameObject* o : objects) {
        // Gathered before the first call, since a handler that adds a component would change the
        // list being walked.
        std::vector<Component*> listeners;
        for (const auto& c : o->components()) {
            if (dynamic_cast<PhysicsEvents*>(c.get())) listeners.push_back(c.get());
        }
        for (Component* c : listeners) {
            // Checked just before the call, as an earlier handler may have disabled this listener.
            if (c->isActiveAndEnabled()) call(*dynamic_cast<PhysicsEvents*>(c));
        }
    }
}

void TouchEvents::dispatch(const Event& e, const TouchPairs& pairs) {
    if (!live(e.a) || !live(e.b)) return;
    Collider& a = *e.a.collider;
    Collider& b = *e.b.collider;
    switch (e.kind) {
        case Kind::Enter:
            deliver(e.a, [&](PhysicsEvents& h) { h.onTriggerEnter(b); });
            deliver(e.b, [&](PhysicsEvents& h) { h.onTriggerEnter(a); });
            break;
        case Kind::Exit:
            deliver(e.a, [&](PhysicsEvents& h) { h.onTriggerExit(b); });
            deliver(e.b, [&](PhysicsEvents& h) { h.onTriggerExit(a); });
            break;
        case Kind::Contact: {
            Collision forA{&b, &a, pairs.pointsOf(pairs.found()[e.pair])};
            Collision forB{&a, &b, forA.contacts};
            // The points' normals face a, so b's copy is flipped to face b.
            for (ContactPoint& p : forB.contacts) p.normal = -p.normal;
            deliver(e.a, [&](PhysicsEvents& h) { h.onCollisionEnter(forA); });
            deliver(e.b, [&](PhysicsEvents& h) { h.onCollisionEnter(forB); });
            break;
        }
    }
}

}  // namespace engine::detail
