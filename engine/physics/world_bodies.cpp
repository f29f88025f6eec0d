/*
 * Carries body state between the game's components and Bullet. In a step rebuild() comes first, as
 * it settles the mode by which push() and readBack() choose what to do. Free bodies get their
 * motion from Bullet and their transforms follow it; held bodies go the other way, from transform
 * to Bullet.
 */
#include "engine/physics/world_bodies.h"

#include <algorithm>

#include "engine/physics/collider.h"

namespace engine::detail {
namespace {

BodyMode modeOf(const BodyEntry& e) {
    // The rails outrank the kinematic flag, which counts again once the vehicle link is gone.
    if (e.vehicle) return BodyMode::Rails;
    return e.body->isKinematic ? BodyMode::Kinematic : BodyMode::Free;
}

}  // namespace

BodyEntry& WorldBodies::add(std::unique_ptr<BodyEntry> entry) {
    bodies_.push_back(std::move(entry));
    return *bodies_.back();
}

void WorldBodies::erase(const BodyEntry& entry) {
    // poseOrder_ holds plain pointers, so the entry leaves it before the next line destroys it.
    eraseValue(poseOrder_, &entry);
    eraseOwned(bodies_, &entry);
}

void WorldBodies::rebuild(BulletScene& bullet) {
    bool reorder = false;
    for (const auto& e : bodies_) {
        const BodyMode mode = modeOf(*e);
        const RigidBody& rb = *e->body;
        if (mode != e->mode) e->dirty = true;
        // A change made in another mode needs no check here, since becoming free is itself a
        // change of mode and rebuilds the body.
        if (mode == BodyMode::Free && (rb.mass != e->mass || rb.constraints != e->constraints)) e->dirty = true;
        if (!e->dirty) continue;
        e->mode = mode;
        e->dirty = false;
        e->depth = depthOf(rb.transform());
        bullet.buildBody(*e, worldPose(rb.transform()), rb.velocity_, rb.angularVelocity_);
        reorder = true;
    }
    if (reorder) {
        poseOrder_.clear();
        for (const auto& e : bodies_) poseOrder_.push_back(e.get());
        std::stable_sort(poseOrder_.begin(), poseOrder_.end(),
                         [](const BodyEntry* x, const BodyEntry* y) { return x->depth < y->depth; });
    }
}

void WorldBodies::push(BulletScene& bullet, const Vec3& gravity, float dt) {
    for (const auto& e : bodies_) {
        if (e->mode == BodyMode::Free) {
            pushFree(bullet, *e, gravity, dt);
        } else {
            moveHeld(bullet, *e);
        }
        RigidBody& rb = *e->body;
        // Cleared for held bodies too, or their pushes would pile up and act all at once when the
        // body is freed.
        rb.force_ = rb.torque_ = Vec3(0);
        rb.velocitySet_ = rb.angularVelocitySet_ = false;
    }
}

void WorldBodies::pushFree(BulletScene& bullet, BodyEntry& e, const Vec3& gravity, float dt) {
    RigidBody& rb = *e.body;
    FreePush push;
    push.force = rb.force_;
    push.torque = rb.torque_;
    push.velocity = rb.velocitySet_ ? &rb.velocity_ : nullptr;
    push.angularVelocity = rb.angularVelocitySet_ ? &rb.angularVelocity_ : nullptr;
    // Stays within (0, 1] for a positive dt: drag 0.5 with dt 0.02 keeps 1 / 1.01, about 0.99 of
    // the speed, and negative drag counts as none.
    push.linearKeep = 1 / (1 + dt * std::max(0.0f, rb.drag));
    push.angularKeep = 1 / (1 + dt * std::max(0.0f, rb.angularDrag));
    push.gravity = rb.useGravity ? gravity : Vec3(0);
    bullet.pushFree(e, push);
    // Triggers are not part of the compound shape, so they have to be moved separately.
    for (ColliderProxy* t : e.triggers) bullet.moveOwnObject(*t, worldPose(t->collider->transform()));
}

void WorldBodies::readBack(BulletScene& bullet) {
    for (BodyEntry* e : poseOrder_) {
        if (e->mode == BodyMode::Rails) continue;
        RigidBody& rb = *e->body;
        Vec3 position;
        Quat rotation;
        bullet.readBody(*e, rb.maxAngularVelocity, position, rotation, rb.velocity_, rb.angularVelocity_);
        if (e->mode != BodyMode::Free) continue;
        // Needs the parent's new pose, hence the parents-first order; a child set earlier would be
        // carried off when its parent moved.
        setWorldPose(rb.transform(), position, rotation);
    }
}

void moveHeld(BulletScene& bullet, BodyEntry& e) {
    if (e.object) bullet.moveBody(e, worldPose(e.body->transform()));
    for (ColliderProxy* p : e.solids) {
        // A solid has an object of its own on the rails; otherwise it is a compound child and
        // moves with the body.
        if (p->object) bullet.moveOwnObject(*p, worldPose(p->collider->transform()));
    }
    for (ColliderProxy* t : e.triggers) bullet.moveOwnObject(*t, worldPose(t->collider->transform()));
}

}  // namespace engine::detail
