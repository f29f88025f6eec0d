/*
 * Collects what the game asks of a body between steps and registers the body with the world.
 * Forces and torques add up in world space, while a set velocity replaces the last one.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_entries.h"

namespace engine {

RigidBody::~RigidBody() {
    if (link_.entry) link_.entry->world->remove(*this);
}

void RigidBody::setVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    // Without this flag WorldBodies hands Bullet no velocity for a free body.
    velocitySet_ = true;
}

void RigidBody::setAngularVelocity(const Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    angularVelocitySet_ = true;
}

void RigidBody::addForce(const Vec3& force) { force_ += force; }

// Turned by the rotation at the time of the call; turning the object afterwards does not redirect
// the force.
void RigidBody::addRelativeForce(const Vec3& force) { force_ += transform().rotation() * force; }

void RigidBody::addTorque(const Vec3& torque) { torque_ += torque; }

void RigidBody::addRelativeTorque(const Vec3& torque) { torque_ += transform().rotation() * torque; }

bool RigidBody::isOnRails() const { return link_.entry && link_.entry->vehicle; }

void RigidBody::onEnable() {
    if (auto* world = runtime().system<PhysicsWorld>()) world->add(*this);
}

void RigidBody::onDisable() {
    if (link_.entry) link_.entry->world->remove(*this);
}

}  // namespace engine
