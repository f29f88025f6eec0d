#pragma once

// The rail solver of one RailVehicle: one signed speed for all its bodies,
// forces taken along the track, bodies posed along the path.

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/rail_path.h"

namespace engine {

class RigidBody;
class Transform;

namespace detail {

class Consist {
public:
    struct Body {
        RigidBody* body = nullptr;
        double offset = 0;   // along the path from the reference point
        Vec3 mount{0};       // to the side of and above the rail
        Quat rest{1, 0, 0, 0};  // relative to the track frame
        float radius = 0;    // wheel radius; 0 for a body that is not a wheel
        float facing = 1;    // +1 when the wheel faces the consist's front
        float roll = 0;      // degrees turned about X so far
        int depth = 0;       // in the object hierarchy: parents are posed first
        Vec3 tangent{0, 0, 1};  // at the body, towards the front, as last posed
        Vec3 axle{1, 0, 0};     // the body's X axis, as last posed
    };

    // Puts the bodies on the open track nearest to `root`; false when there
    // is none within reach or the consist does not fit on it.
    bool place(const Transform& root, const std::vector<RigidBody*>& bodies, RailNetwork& network);

    // One fixed step; false when the consist ran off the end of open track
    // (it is left posed at the end).
    bool advance(float dt, const Vec3& gravity, float& speed, RailNetwork& network);

    // Steps back towards where it came from by up to `distance` metres.
    void retreat(double distance);
    void pose(float speed);

    const std::vector<Body>& bodies() const { return bodies_; }
    void removeBody(const RigidBody& body);
    const SegmentEntry* segmentUnder(const RigidBody& body) const;
    bool uses(const SegmentEntry& segment) const { return path_.uses(segment); }

    double lastMove() const { return lastMove_; }
    bool blockedAhead = false;
    bool blockedBehind = false;

private:
    bool cover(RailNetwork& network);
    void roll(double distance);  // the wheels, as the consist moves that far
    double frontOffset() const;
    double backOffset() const;

    std::vector<Body> bodies_;
    RailPath path_;
    double head_ = 0;  // path coordinate of the reference point
    double lastMove_ = 0;
};

}  // namespace detail
}  // namespace engine
