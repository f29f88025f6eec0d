// The physics world, by section:
//   physics_world.cpp        components coming and going, ray casts, the step and its order (fixedStep)
//   world_impl.h/.cpp        the state the sections share; colliders finding their body; Bullet kept in line
//   world_bodies.h/.cpp      free, kinematic and held bodies: rebuilt, pushed before a step, read back after
//   world_rails.h/.cpp       consists: put on the track, advanced, stopped by solids, derailed
//   touch_pairs.h/.cpp       a step's contact records gathered by pair of colliders
//   trigger_overlaps.h/.cpp  trigger overlaps diffed into enter and exit events
//   solid_contacts.h/.cpp    new contacts between solids
//   touch_events.h/.cpp      events handed to the PhysicsEvents listeners
//   world_entries.h/.cpp     what is kept for each component; world poses without matrices
//   static_watch.h/.cpp      finding the static colliders that moved
//   bullet_scene.h/.cpp      everything done in Bullet: shapes, objects, pair filter, step, contacts, rays
//   bullet_owners.h/.cpp     owners that free Bullet objects the way Bullet made them
//   consist, rail_path, rail_network, rail_segment: the rail solver and the track

#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_impl.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderProxy;
using detail::VehicleEntry;

namespace {

constexpr float kLongestRay = 1e5f;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

const Vec3& PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& gravity) { impl_->gravity = gravity; }

void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    w.sync();
    if (w.rails.advance(dt, w.gravity)) {
        w.restructure = true;
        w.sync();
    }
    w.bodies.push(w.bullet, w.gravity, dt);
    w.moveStatics();
    w.bullet.step(dt);
    w.bodies.readBack(w.bullet);

    w.bullet.contacts(w.records);
    if (w.rails.stopAtSolids(w.records, w.bullet)) {
        // Report the contacts where the stopped consists now stand.
        w.bullet.collide();
        w.bullet.contacts(w.records);
    }
    w.pairs.gather(w.records);
    w.events.clear();
    w.overlaps.update(w.pairs, w.events);
    w.contacts.update(w.pairs, w.events);
    w.events.send(w.pairs);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                bool hitTriggers) {
    const float length = glm::length(direction);
    if (length <= 0 || !(maxDistance > 0)) return std::nullopt;
    impl_->sync();
    impl_->moveStatics();
    const Vec3 to = origin + direction / length * std::min(maxDistance, kLongestRay);
    const auto hit = impl_->bullet.raycast(origin, to, hitTriggers);
    if (!hit) return std::nullopt;
    return RaycastHit{hit->proxy->collider, hit->point, hit->normal, hit->distance};
}

void PhysicsWorld::add(Collider& collider) {
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->collider = &collider;
    p->serial = ++impl_->serials;
    collider.link_.entry = p.get();
    impl_->colliders.push_back(std::move(p));
    impl_->restructure = true;
}

void PhysicsWorld::remove(Collider& collider) {
    ColliderProxy* p = collider.link_.entry;
    if (!p) return;
    impl_->leaveHome(*p);
    impl_->overlaps.forget(*p);
    impl_->contacts.forget(*p);
    collider.link_.entry = nullptr;
    detail::eraseOwned(impl_->colliders, p);
}

void PhysicsWorld::changed(Collider& collider) {
    if (ColliderProxy* p = collider.link_.entry) {
        p->dirty = true;
        impl_->restructure = true;
    }
}

void PhysicsWorld::add(RigidBody& body) {
    auto e = std::make_unique<BodyEntry>();
    e->world = this;
    e->body = &body;
    e->serial = ++impl_->serials;
    body.link_.entry = &impl_->bodies.add(std::move(e));
    impl_->markCollidersUnder(body.gameObject());
}

void PhysicsWorld::remove(RigidBody& body) {
    BodyEntry* e = body.link_.entry;
    if (!e) return;
    impl_->bullet.dropBody(*e);
    for (auto* list : {&e->solids, &e->triggers}) {
        for (ColliderProxy* p : *list) {
            impl_->bullet.dropOwnObject(*p);
            p->body = nullptr;
            p->child = -1;
            p->dirty = true;
        }
    }
    if (e->vehicle) e->vehicle->consist.removeBody(body);
    body.link_.entry = nullptr;
    impl_->bodies.erase(*e);
    impl_->restructure = true;
}

void PhysicsWorld::add(RailSegment& segment) {
    segment.link_.entry = &impl_->rails.network().add(*this, segment, ++impl_->serials);
    impl_->markCollidersUnder(segment.gameObject());
}

void PhysicsWorld::remove(RailSegment& segment) {
    detail::SegmentEntry* s = segment.link_.entry;
    if (!s) return;
    if (impl_->rails.derailOn(*s)) impl_->restructure = true;
    impl_->rails.network().remove(*s);
    segment.link_.entry = nullptr;
    // Its colliders are no longer track. This may run while the object is
    // being torn down, so compare owners instead of asking the object.
    for (const auto& p : impl_->colliders) {
        if (&p->collider->gameObject() == &segment.gameObject()) p->dirty = impl_->restructure = true;
    }
}

void PhysicsWorld::add(RailVehicle& vehicle) {
    auto v = std::make_unique<VehicleEntry>();
    v->world = this;
    v->vehicle = &vehicle;
    v->serial = ++impl_->serials;
    vehicle.link_.entry = &impl_->rails.add(std::move(v));
    impl_->restructure = true;
}

void PhysicsWorld::remove(RailVehicle& vehicle) {
    VehicleEntry* v = vehicle.link_.entry;
    if (!v) return;
    if (v->state == VehicleEntry::State::OnRails) detail::WorldRails::derail(*v);
    vehicle.link_.entry = nullptr;
    impl_->rails.erase(*v);
    impl_->restructure = true;
}

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

RigidBody* RaycastHit::rigidBody() const { return collider->attachedRigidBody(); }

GameObject& Collision::gameObject() const { return collider->gameObject(); }

RigidBody* Collision::rigidBody() const { return collider->attachedRigidBody(); }

}  // namespace engine
