/*
 * Moves a set of bodies along the track as one unit with a single signed speed. place() only
 * measures the bodies against the track frame under the root and moves none of them. advance()
 * then sums their forces along the track, updates the speed, shifts head_, lets cover() fit the
 * path under the consist, turns the wheels and writes the poses. The tangents and axles stored by
 * pose() are the directions the next advance() projects forces on, so each step works with the
 * previous pose.
 */
#include "engine/physics/consist.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/world_entries.h"

namespace engine::detail {
namespace {

// How far from the track the root may stand and still be put on it.
constexpr float kPlacementReach = 2.5f;

float largest(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// A body is a wheel when its own object carries a round collider.
float wheelRadius(const RigidBody& body) {
    const GameObject& o = body.gameObject();
    const float scale = largest(o.transform().lossyScale());
    for (const auto* s : o.getComponents<SphereCollider>()) {
        if (s->enabled()) return s->radius() * scale;
    }
    for (const auto* c : o.getComponents<CapsuleCollider>()) {
        if (c->enabled()) return c->radius() * scale;
    }
    return 0;
}

// fmod keeps the sign of its input, so -30 stays -30 and is lifted to 330, while 370 becomes 10.
// Keeping the angle small preserves float precision over long runs.
float wrapDegrees(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

bool Consist::place(const Transform& root, const std::vector<RigidBody*>& bodies, RailNetwork& network) {
    const auto spot = network.nearestOpen(root.position(), kPlacementReach);
    if (!spot) return false;
    SegmentEntry& segment = *spot->segment;
    const bool forward = glm::dot(segment.tangent(spot->distance), root.forward()) >= 0;
    path_.reset(segment, forward);
    // Path coordinates grow towards the consist's front. On a 20 m segment entered backwards, a
    // spot 5 m from its start has head_ = 15.
    head_ = forward ? spot->distance : segment.length - spot->distance;

    const RailPath::Place here = path_.locate(head_);
    const Vec3 origin = path_.point(here);
    const Quat toTrack = glm::inverse(path_.frame(here));
    bodies_.clear();
    for (RigidBody* rb : bodies) {
        Body b;
        b.body = rb;
        const Vec3 local = toTrack * (rb->transform().position() - origin);
        // Measured along the straight tangent at the reference point, then used as distance along
        // the path. mount leaves z at 0 so this length is not applied twice.
        b.offset = local.z;
        b.mount = {local.x, local.y, 0};
        b.rest = toTrack * rb->transform().rotation();
        b.radius = wheelRadius(*rb);
        b.facing = (b.rest * math::kForward).z >= 0 ? 1.0f : -1.0f;
        b.depth = depthOf(rb->transform());
        bodies_.push_back(b);
    }
    // Posing a parent after its child would carry the child off its own pose, so shallow bodies
    // come first. Equal depths keep the caller's order.
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Body& a, const Body& b) { return a.depth < b.depth; });
    return cover(network);
}

double Consist::frontOffset() const {
    double most = 0;
    for (const Body& b : bodies_) most = std::max(most, b.offset);
    return most;
}

double Consist::backOffset() const {
    double least = 0;
    for (const Body& b : bodies_) least = std::min(least, b.offset);
    return least;
}

// Extends the path until it holds the whole consist. Where track runs out, head_ is set so the
// outermost body stands exactly at the end: with front() at 100 and ahead 6, a head_ of 97 becomes
// 94.
bool Consist::cover(RailNetwork& network) {
    bool onTrack = true;
    const double ahead = frontOffset();
    const double behind = backOffset();
    while (path_.front() < head_ + ahead) {
        if (!path_.extendFront(network)) {
            head_ = path_.front() - ahead;
            onTrack = false;
            break;
        }
    }
    while (path_.back() > head_ + behind) {
        if (!path_.extendBack(network)) {
            head_ = path_.back() - behind;
            onTrack = false;
            break;
        }
    }
    // Dropping a piece also forgets the branch taken there, so coming back asks the network again.
    path_.trim(head_ + behind, head_ + ahead);
    return onTrack;
}

bool Consist::advance(float dt, const Vec3& gravity, float& speed, RailNetwork& network) {
    if (bodies_.empty()) return true;
    double mass = 0;
    double force = 0;
    double kept = 0;  // mass-weighted share of the speed that drag leaves
    double resisting = 0;
    float limit = std::numeric_limits<float>::infinity();
    for (const Body& b : bodies_) {
        RigidBody& rb = *b.body;
        const float m = std::max(rb.mass, RigidBody::kMinMass);
        mass += m;
        force += glm::dot(rb.force_, b.tangent);
        if (b.radius > 0) {
            // Torque over radius is the push at the rim: 100 about the axle of a 0.5 m wheel gives
            // 200 forwards, or -200 when the wheel faces backwards.
            force += glm::dot(rb.torque_, b.axle) / b.radius * b.facing;
            // The wheel with the lowest rim speed limits the whole consist.
            limit = std::min(limit, rb.maxAngularVelocity * b.radius);
        }
        if (rb.useGravity) force += m * glm::dot(gravity, b.tangent);
        kept += m / (1 + dt * std::max(0.0f, rb.drag));
        resisting += std::max(0.0f, rb.rollingResistance) * m * glm::length(gravity);
        // A velocity set from outside replaces the shared speed before this step's forces are
        // added. If several bodies had one set, the last in the list wins.
        if (rb.velocitySet_) speed = glm::dot(rb.velocity_, b.tangent);
        rb.force_ = rb.torque_ = Vec3(0);
        rb.velocitySet_ = rb.angularVelocitySet_ = false;
    }
    speed += static_cast<float>(force / mass) * dt;
    // Rolling resistance takes speed away but never turns the consist round.
    const auto slowing = static_cast<float>(resisting / mass) * dt;
    speed = speed > 0 ? std::max(0.0f, speed - slowing) : std::min(0.0f, speed + slowing);
    speed *= static_cast<float>(kept / mass);
    speed = std::clamp(speed, -limit, limit);
    if ((blockedAhead && speed > 0) || (blockedBehind && speed < 0)) speed = 0;

    const double before = head_;
    head_ += static_cast<double>(speed) * dt;
    const bool onTrack = cover(network);
    // Taken after cover(), so a correction at the end of track counts and the wheels turn only as
    // far as the consist really moved.
    lastMove_ = head_ - before;
    roll(lastMove_);
    pose(speed);
    return onTrack;
}

void Consist::retreat(double distance) {
    // Capped by what is left of the last move, so repeated calls cannot go back past where the
    // step began. After a move of 0.4, retreat(1) takes back 0.4 and leaves lastMove_ at 0. The
    // caller must pose() afterwards to move the bodies.
    const double back = std::min(distance, std::abs(lastMove_));
    const double delta = lastMove_ > 0 ? -back : back;
    head_ += delta;
    lastMove_ += delta;
    roll(delta);
}

void Consist::roll(double distance) {
    const auto d = static_cast<float>(distance);
    for (Body& b : bodies_) {
        if (b.radius > 0) b.roll = wrapDegrees(b.roll + glm::degrees(b.facing * d / b.radius));
    }
}

void Consist::pose(float speed) {
    for (Body& b : bodies_) {
        const RailPath::Place place = path_.locate(head_ + b.offset);
        const Quat frame = path_.frame(place);
        b.tangent = frame * math::kForward;
        Quat rotation = frame * b.rest;
        // Multiplied on the right, the roll turns the wheel about its own X axis and leaves that
        // axle's direction unchanged.
        if (b.radius > 0) rotation = rotation * math::angleAxis(b.roll, math::kRight);
        b.axle = rotation * math::kRight;
        Transform& t = b.body->transform();
        setWorldPose(t, path_.point(place) + frame * b.mount, rotation);
        // Written straight to the fields without raising velocitySet_, so the next advance() does
        // not take it for a velocity set from outside.
        b.body->velocity_ = b.tangent * speed;
        b.body->angularVelocity_ = b.radius > 0 ? b.axle * (b.facing * speed / b.radius) : Vec3(0);
    }
}

void Consist::removeBody(const RigidBody& body) {
    std::erase_if(bodies_, [&](const Body& b) { return b.body == &body; });
}

const SegmentEntry* Consist::segmentUnder(const RigidBody& body) const {
    for (const Body& b : bodies_) {
        if (b.body == &body) return path_.locate(head_ + b.offset).piece->segment;
    }
    return nullptr;
}

}  // namespace engine::detail
