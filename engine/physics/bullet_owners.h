#pragma once

// Owners of the Bullet objects the physics world makes. Bullet's classes
// bring their own aligned operator new and delete, so each object is made
// with `new` of its own type (std::make_unique) and freed with `delete`
// through its virtual destructor, which picks that type's operator delete.
// The deleters are defined where Bullet's headers are seen; elsewhere these
// types stay opaque.

#include <memory>

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine::detail {

struct FreeShape {
    void operator()(btCollisionShape* shape) const;
};
using ShapeOwner = std::unique_ptr<btCollisionShape, FreeShape>;

// An object in the collision world leaves it before it is freed. The shape
// it carries must outlive it.
struct LeaveWorld {
    btDiscreteDynamicsWorld* world = nullptr;
    void operator()(btCollisionObject* object) const;
    void operator()(btRigidBody* body) const;
};
using ObjectOwner = std::unique_ptr<btCollisionObject, LeaveWorld>;
using BodyOwner = std::unique_ptr<btRigidBody, LeaveWorld>;

// Takes an object out of the world without freeing it.
void leave(btDiscreteDynamicsWorld& world, btCollisionObject& object);

}  // namespace engine::detail
