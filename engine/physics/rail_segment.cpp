/*
 * Computes the centre line of a track piece with constant turn and climb, and registers it with
 * the physics world while enabled. Locally the track starts at the origin heading along +Z.
 * Distances run along the sloped rail, so they are first reduced to a horizontal run, over which
 * the heading turns evenly.
 */
#include "engine/physics/rail_segment.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_network.h"

namespace engine {
namespace {

// Heading turned per horizontal metre, in radians.
float curvature(const RailShape& s) {
    const float run = s.length * std::cos(glm::radians(s.slope));
    return run > 0 ? glm::radians(s.turn) / run : 0.0f;
}

}  // namespace

// The radius is horizontal while the stored length follows the slope: radius 100 and 90 degrees
// give a run of 157, which a 60 degree slope doubles to 314. The sign of degrees survives only in
// the turn.
RailShape RailShape::arc(float radius, float degrees, float slope) {
    const float run = radius * glm::radians(std::abs(degrees));
    return {run / std::cos(glm::radians(slope)), degrees, slope};
}

RailSegment::~RailSegment() {
    // The world's remove() clears link_.entry, so this does nothing after onDisable() has already
    // unregistered the segment.
    if (link_.entry) link_.entry->world->remove(*this);
}

bool RailSegment::isOpen() const {
    if (!gameObject().activeInHierarchy()) return false;
    const auto colliders = gameObject().getComponents<Collider>();
    if (colliders.empty()) return true;
    // One enabled collider is enough to keep the track open, so closing it this way means
    // disabling them all.
    return std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->enabled(); });
}

Vec3 RailSegment::localPointAt(float distance) const {
    const float d = std::clamp(distance, 0.0f, shape_.length);
    const float pitch = glm::radians(shape_.slope);
    const float run = d * std::cos(pitch);
    const float rise = d * std::sin(pitch);
    const float k = curvature(shape_);
    // Near-zero curvature would divide by almost nothing below, so it is treated as straight
    // track.
    if (std::abs(k) < 1e-7f) return {0, rise, run};
    const float heading = k * run;
    // Points on a circle of radius 1/k: with k = 0.01 and a heading of 90 degrees, x and z are
    // both 100. A positive turn bends towards +X.
    return {(1 - std::cos(heading)) / k, rise, std::sin(heading) / k};
}

Vec3 RailSegment::localTangentAt(float distance) const {
    const float d = std::clamp(distance, 0.0f, shape_.length);
    const float pitch = glm::radians(shape_.slope);
    const float heading = curvature(shape_) * d * std::cos(pitch);
    return {std::cos(pitch) * std::sin(heading), std::sin(pitch), std::cos(pitch) * std::cos(heading)};
}

Quat RailSegment::localRotationAt(float distance) const {
    // Turned to the heading, then tipped up by the climb (pitch is + down).
    const float d = std::clamp(distance, 0.0f, shape_.length);
    const float heading = curvature(shape_) * d * std::cos(glm::radians(shape_.slope));
    return math::fromEuler({-shape_.slope, glm::degrees(heading), 0});
}

Vec3 RailSegment::pointAt(float distance) const {
    return transform().position() + transform().rotation() * localPointAt(distance);
}

Vec3 RailSegment::tangentAt(float distance) const { return transform().rotation() * localTangentAt(distance); }

Quat RailSegment::rotationAt(float distance) const {
    return transform().rotation() * localRotationAt(distance);
}

void RailSegment::onEnable() {
    // Without a physics world the segment stays unlinked, and onDisable() and the destructor then
    // have nothing to undo.
    if (auto* world = runtime().system<PhysicsWorld>()) world->add(*this);
}

void RailSegment::onDisable() {
    if (link_.entry) link_.entry->world->remove(*this);
}

}  // namespace engine
