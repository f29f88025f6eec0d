#pragma once

// What the physics world keeps for each registered component. Private to
// engine/physics; Bullet types appear only behind their owners.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bullet_owners.h"
#include "engine/physics/consist.h"
#include "engine/physics/rigid_body.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RailVehicle;
class Transform;

namespace detail {

struct BodyEntry;

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    bool operator==(const Pose&) const = default;
};
// The world pose of a transform, and setting it, without building matrices.
Pose worldPose(const Transform& transform);
void setWorldPose(Transform& transform, const Vec3& position, const Quat& rotation);
// How many parents a transform has.
int depthOf(const Transform& transform);

template <typename T>
void eraseValue(std::vector<T*>& v, const T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

template <typename T>
void eraseOwned(std::vector<std::unique_ptr<T>>& v, const T* value) {
    std::erase_if(v, [&](const auto& p) { return p.get() == value; });
}

struct ColliderProxy {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;
    uint64_t serial = 0;
    BodyEntry* body = nullptr;  // the body it moves with
    bool rail = false;          // on a track segment's object
    bool trigger = false;       // as built
    bool dirty = true;          // home and shape to be worked out again
    int child = -1;             // index in the body's compound shape
    ShapeOwner shape;
    // For a static collider, a body's trigger or a solid of a body on the
    // rails; other solids are children of their body's compound.
    ObjectOwner object;
    Pose pose;  // as last given to the collision world
};

enum class BodyMode { Free, Kinematic, Rails };

struct VehicleEntry;

struct BodyEntry {
    PhysicsWorld* world = nullptr;
    RigidBody* body = nullptr;
    uint64_t serial = 0;
    BodyMode mode = BodyMode::Free;
    VehicleEntry* vehicle = nullptr;  // while on the rails
    uint64_t team = 0;                // the vehicle it belongs to; teammates never collide
    std::vector<ColliderProxy*> solids;    // compound children, in order
    std::vector<ColliderProxy*> triggers;  // each with its own object
    bool dirty = true;
    int depth = 0;
    ShapeOwner shape;   // the compound, or an empty shape
    BodyOwner object;   // none on the rails
    // Settings as built.
    float mass = 0;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
};

struct VehicleEntry {
    enum class State { Waiting, OnRails, Derailed };
    PhysicsWorld* world = nullptr;
    RailVehicle* vehicle = nullptr;
    uint64_t serial = 0;
    State state = State::Waiting;
    Consist consist;
    // Contacts of the step in hand.
    double neededAhead = -1;
    double neededBehind = -1;
};

}  // namespace detail
}  // namespace engine
