/*
 * Brings Bullet's objects into line with the components in one deferred pass. Changes only mark
 * colliders dirty and raise restructure; sync() then gives each dirty collider a home, either a
 * registered rigid body at or above it or a Bullet object of its own, places waiting consists and
 * lets the bodies rebuild. moveStatics() works apart from that pass and follows transforms alone.
 */
#include "engine/physics/world_impl.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderProxy;
using detail::Pose;
using detail::worldPose;

PhysicsWorld::Impl::~Impl() {
    // Links are cleared so that a component outliving the world is not left pointing at a freed
    // entry.
    for (const auto& e : bodies.all()) {
        bullet.dropBody(*e);
        e->body->link_.entry = nullptr;
    }
    for (const auto& p : colliders) {
        bullet.dropOwnObject(*p);
        p->collider->link_.entry = nullptr;
    }
    for (const auto& v : rails.vehicles()) v->vehicle->link_.entry = nullptr;
    for (const auto& s : rails.network().segments()) s->segment->link_.entry = nullptr;
}

void PhysicsWorld::Impl::sync() {
    rails.network().join();
    if (restructure) {
        restructure = false;
        for (const auto& p : colliders) {
            if (p->dirty) findHome(*p);
        }
        // Placing ties bodies to their vehicle, so it comes before the rebuild below.
        rails.placeWaiting();
    }
    bodies.rebuild(bullet);
}

void PhysicsWorld::Impl::moveStatics() {
    for (ColliderProxy* p : staticWatch.look(colliders)) {
        const Pose now = worldPose(p->collider->transform());
        if (now == p->pose) continue;
        // A new scale takes the object out and adds it afresh; any other change of pose only moves
        // it.
        if (now.scale != p->pose.scale) {
            bullet.dropOwnObject(*p);
            bullet.addOwnObject(*p, now);
        } else {
            bullet.moveOwnObject(*p, now);
        }
    }
}

void PhysicsWorld::Impl::markCollidersUnder(GameObject& root) {
    for (Collider* c : root.getComponentsInChildren<Collider>()) {
        if (c->link_.entry) c->link_.entry->dirty = true;
    }
    restructure = true;
}

// The nearest registered body wins, starting at the collider's own object. Bodies without an entry
// are passed over, so a collider may belong to one further up.
BodyEntry* PhysicsWorld::Impl::homeOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (RigidBody* rb : t->gameObject().getComponents<RigidBody>()) {
            if (rb->link_.entry) return rb->link_.entry;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::leaveHome(ColliderProxy& p) {
    if (BodyEntry* b = p.body) {
        // Erased from both lists, so it does not matter which one held it.
        detail::eraseValue(b->solids, &p);
        detail::eraseValue(b->triggers, &p);
        bullet.dropBody(*b);  // its compound holds this collider's shape
        b->dirty = true;
        restructure = true;
        p.body = nullptr;
        p.child = -1;
    }
    bullet.dropOwnObject(p);
    staticWatch.invalidate();
}

void PhysicsWorld::Impl::findHome(ColliderProxy& p) {
    // Must run first: it marks the old body dirty and clears p.body and p.child before a new home
    // is chosen.
    leaveHome(p);
    p.dirty = false;
    p.trigger = p.collider->isTrigger();
    p.rail = p.collider->gameObject().getComponent<RailSegment>() != nullptr;
    BodyEntry* home = homeOf(*p.collider);
    if (!home) {
        bullet.addOwnObject(p, worldPose(p.collider->transform()));
        return;
    }
    p.body = home;
    auto& list = p.trigger ? home->triggers : home->solids;
    list.push_back(&p);
    // Serial order makes the list independent of arrival: 5 joining 3 and 9 gives 3, 5, 9.
    std::sort(list.begin(), list.end(), [](auto* x, auto* y) { return x->serial < y->serial; });
    home->dirty = true;
}

}  // namespace engine
