#pragma once

// What the sections of the physics world share (physics_world.cpp lists
// them), and keeping Bullet in line with the components: colliders finding
// the body they move with, consists put on the track, bodies rebuilt and
// static colliders followed when they move.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/solid_contacts.h"
#include "engine/physics/static_watch.h"
#include "engine/physics/touch_events.h"
#include "engine/physics/touch_pairs.h"
#include "engine/physics/trigger_overlaps.h"
#include "engine/physics/world_bodies.h"
#include "engine/physics/world_entries.h"
#include "engine/physics/world_rails.h"

namespace engine {

struct PhysicsWorld::Impl {
    Impl() = default;
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Before a step or a ray: colliders and consists that came or changed are
    // worked out, and bodies rebuilt where needed.
    void sync();
    // Static colliders whose transforms changed are moved in Bullet.
    void moveStatics();
    // Colliders under a body that came or went must find their home again.
    void markCollidersUnder(GameObject& root);
    void leaveHome(detail::ColliderProxy& proxy);

    Vec3 gravity{0, -9.81f, 0};
    uint64_t serials = 0;
    // Bullet first: the owners below take their objects out of it as they go.
    detail::BulletScene bullet;
    detail::WorldRails rails;
    std::vector<std::unique_ptr<detail::ColliderProxy>> colliders;  // in serial order
    detail::WorldBodies bodies;
    detail::StaticWatch staticWatch;
    bool restructure = false;  // colliders or consists wait to be worked out
    // This step's; kept from step to step so that a step allocates nothing.
    std::vector<detail::ContactRecord> records;
    detail::TouchPairs pairs;
    detail::TriggerOverlaps overlaps;
    detail::SolidContacts contacts;
    detail::TouchEvents events;

private:
    void findHome(detail::ColliderProxy& proxy);
    static detail::BodyEntry* homeOf(const Collider& collider);
};

}  // namespace engine
