/*
 * Carries consists through their states: waiting ones are placed on the track or marked derailed,
 * and those on rails advance until track runs out or a segment they use is derailed. After
 * contacts are known, stopAtSolids() measures how deep each consist is in an obstacle, backs it
 * out along the track and moves its bodies in Bullet to match. While a consist is on rails its
 * bodies' entries point to it through their vehicle field, which is how a contact is traced back
 * to a consist.
 */
#include "engine/physics/world_rails.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/world_bodies.h"

namespace engine::detail {
namespace {

// A consist stopped by a solid is left this far into it, so that the
// contact holds while it stands there.
constexpr double kStandIn = 0.005;
// Contacts whose normal is nearer than this to square with the track (the
// ground under the wheels, a platform edge) do not stop a consist.
constexpr float kAlongTrack = 0.3f;

}  // namespace

VehicleEntry& WorldRails::add(std::unique_ptr<VehicleEntry> entry) {
    vehicles_.push_back(std::move(entry));
    return *vehicles_.back();
}

void WorldRails::erase(const VehicleEntry& entry) { eraseOwned(vehicles_, &entry); }

void WorldRails::placeWaiting() {
    for (const auto& v : vehicles_) {
        if (v->state == VehicleEntry::State::Waiting) place(*v);
    }
}

void WorldRails::place(VehicleEntry& v) {
    std::vector<RigidBody*> carried;
    for (RigidBody* rb : v.vehicle->gameObject().getComponentsInChildren<RigidBody>()) {
        BodyEntry* e = rb->link_.entry;
        // Bodies outside the world or already carried by a vehicle are left out, so no body serves
        // two consists.
        if (!e || e->vehicle) continue;
        e->team = v.serial;
        carried.push_back(rb);
    }
    if (!v.consist.place(v.vehicle->transform(), carried, network_)) {
        v.state = VehicleEntry::State::Derailed;
        logWarning("Rail vehicle '{}' found no open track to stand on", v.vehicle->gameObject().name());
        return;
    }
    v.state = VehicleEntry::State::OnRails;
    // Set only once placing succeeds; the bodies of a consist that found no track stay untied.
    // Each link is non-null, as checked in the loop above.
    for (RigidBody* rb : carried) rb->link_.entry->vehicle = &v;
    v.consist.pose(v.vehicle->speed());
}

bool WorldRails::advance(float dt, const Vec3& gravity) {
    bool derailed = false;
    for (const auto& v : vehicles_) {
        if (v->state != VehicleEntry::State::OnRails) continue;
        float speed = v->vehicle->speed();
        const bool onTrack = v->consist.advance(dt, gravity, speed, network_);
        v->vehicle->setSpeed(speed);
        if (!onTrack) {
            derail(*v);
            derailed = true;
        }
    }
    return derailed;
}

bool WorldRails::derailOn(const SegmentEntry& segment) {
    bool any = false;
    for (const auto& v : vehicles_) {
        if (v->state != VehicleEntry::State::OnRails || !v->consist.uses(segment)) continue;
        derail(*v);
        any = true;
    }
    return any;
}

void WorldRails::derail(VehicleEntry& v) {
    for (const auto& b : v.consist.bodies()) {
        // A body may have left the world since it was placed, so its entry can be null here.
        if (BodyEntry* e = b.body->link_.entry) e->vehicle = nullptr;
    }
    // placeWaiting() takes only Waiting vehicles, so a derailed one is not put back by it.
    v.state = VehicleEntry::State::Derailed;
}

bool WorldRails::stopAtSolids(const std::vector<ContactRecord>& records, BulletScene& bullet) {
    measureBlocks(records);
    bool retreated = false;
    for (const auto& v : vehicles_) {
        if (v->state != VehicleEntry::State::OnRails || !stop(*v)) continue;
        retreated = true;
        for (const auto& b : v->consist.bodies()) moveHeld(bullet, *b.body->link_.entry);
    }
    return retreated;
}

void WorldRails::measureBlocks(const std::vector<ContactRecord>& records) {
    // -1 means nothing blocks that way. Measured depths are positive, so stop() can test for >= 0.
    for (const auto& v : vehicles_) v->neededAhead = v->neededBehind = -1;
    const auto consider = [](const ColliderProxy& self, const ColliderProxy& other, const Vec3& towardSelf,
                             float distance) {
        if (!self.body || self.trigger || self.body->mode != BodyMode::Rails) return;
        // A collider without a body counts as an obstacle; triggers, rail pieces and freely moving
        // bodies do not.
        if (other.trigger || other.rail || (other.body && other.body->mode == BodyMode::Free)) return;
        VehicleEntry& v = *self.body->vehicle;
        for (const auto& b : v.consist.bodies()) {
            if (b.body != self.body->body) continue;
            const float along = glm::dot(towardSelf, b.tangent);
            // The normal points toward the consist, so one running against the tangent means the
            // obstacle is ahead. Dividing by the slant turns depth along the normal into travel
            // along the track: distance -0.02 with along -0.8 needs 0.025. The deepest contact
            // wins.
            if (along < -kAlongTrack) v.neededAhead = std::max(v.neededAhead, double(-distance / -along));
            if (along > kAlongTrack) v.neededBehind = std::max(v.neededBehind, double(-distance / along));
        }
    };
    for (const ContactRecord& r : records) {
        if (r.distance >= 0) continue;
        // Each contact is weighed from both sides with the normal turned round, so when two
        // consists meet both are measured.
        consider(*r.a, *r.b, r.normalOnB, r.distance);
        consider(*r.b, *r.a, -r.normalOnB, r.distance);
    }
}

bool WorldRails::stop(VehicleEntry& v) {
    Consist& c = v.consist;
    float speed = v.vehicle->speed();
    c.blockedAhead = v.neededAhead >= 0;
    c.blockedBehind = v.neededBehind >= 0;
    bool moved = false;
    // Only a consist whose last move went toward the obstacle is backed out. Needing 0.025, it
    // retreats 0.020 and keeps kStandIn of overlap; needing 0.003, it retreats 0.
    if (c.blockedAhead && c.lastMove() > 0) {
        c.retreat(std::max(0.0, v.neededAhead - kStandIn));
        moved = true;
    }
    if (c.blockedBehind && c.lastMove() < 0) {
        c.retreat(std::max(0.0, v.neededBehind - kStandIn));
        moved = true;
    }
    // Only speed into the obstacle is cancelled, so a consist blocked ahead can still drive away
    // backwards.
    if ((c.blockedAhead && speed > 0) || (c.blockedBehind && speed < 0)) {
        speed = 0;
        v.vehicle->setSpeed(0);
        moved = true;
    }
    if (moved) c.pose(speed);
    return moved;
}

}  // namespace engine::detail
