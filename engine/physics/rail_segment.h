#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/world_link.h"

namespace engine {

namespace detail {
struct SegmentEntry;
}

// A piece of track centreline in its object's space: it starts at the
// origin heading +Z, turns at a constant rate (a circular arc seen from
// above) and climbs at a constant slope.
struct RailShape {
    float length = 10;  // metres along the centreline
    float turn = 0;     // degrees the heading turns over the length, + to the right
    float slope = 0;    // degrees of climb

    static RailShape straight(float length, float slope = 0) { return {length, 0, slope}; }
    // `radius` is seen from above; a positive angle turns right.
    static RailShape arc(float radius, float degrees, float slope = 0);
};

// Track. Ends of enabled segments that meet and line up are joined; at a
// junction several segments leave one end and a vehicle takes the one that
// is open. A segment is open while its collider (if it has one) is enabled.
// Track is laid where its object stands at the first physics step after it
// is enabled, and stays there; the object's scale does not stretch it.
class RailSegment : public Component {
public:
    RailSegment() = default;
    explicit RailSegment(const RailShape& shape) : shape_(shape) {}
    ~RailSegment() override;

    const RailShape& shape() const { return shape_; }
    float length() const { return shape_.length; }
    bool isOpen() const;

    // Distances run from the start and are clamped to [0, length].
    Vec3 localPointAt(float distance) const;
    Vec3 localTangentAt(float distance) const;
    Quat localRotationAt(float distance) const;
    Vec3 pointAt(float distance) const;
    Vec3 tangentAt(float distance) const;
    // Looking along the track, up square to it and level across it.
    Quat rotationAt(float distance) const;
    Vec3 startPoint() const { return pointAt(0); }
    Vec3 endPoint() const { return pointAt(length()); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    RailShape shape_;
    WorldLink<detail::SegmentEntry> link_;
};

}  // namespace engine
