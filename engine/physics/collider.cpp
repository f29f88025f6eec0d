/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * edits in between are reported. A link without an entry means it is in no world, and then edits
 * are just stored.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/world_entries.h"

namespace engine {

Collider::~Collider() {
    if (link_.entry) link_.entry->world->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (link_.entry) link_.entry->world->changed(*this);
}

// The walk starts at this object and goes up, passing over disabled bodies, so a parent's body
// takes over from them.
RigidBody* Collider::attachedRigidBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (RigidBody* rb : t->gameObject().getComponents<RigidBody>()) {
            if (rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

void Collider::onEnable() {
    if (auto* world = runtime().system<PhysicsWorld>()) world->add(*this);
}

void Collider::onDisable() {
    if (link_.entry) link_.entry->world->remove(*this);
}

}  // namespace engine
