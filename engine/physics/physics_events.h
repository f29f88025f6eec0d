#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    Vec3 point{0};       // world space, midway between the two surfaces
    Vec3 normal{0};      // world space, from the other collider towards this one
    float separation = 0;  // negative while the surfaces overlap
};

// One side's view of a new contact between two solid colliders.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // ours
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;  // the other collider's object
    RigidBody* rigidBody() const;    // the body the other collider moves with, if any
};

// Implemented by components that want to hear about triggers and contacts.
// Events go, after each physics step, to the enabled components of the
// collider's own object and, when the collider belongs to a body on another
// (parent) object, to the components of the body's object as well.
class PhysicsEvents {
public:
    virtual ~PhysicsEvents() = default;
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace engine
