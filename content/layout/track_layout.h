#pragma once

#include <vector>

#include "content/data/level_plan.h"
#include "engine/core/math.h"
#include "engine/physics/rail_segment.h"

namespace railhop::content {

// A piece of track where it is laid: the shape of a RailSegment and the
// pose of its object (level, turned by yaw about Y).
struct LaidSegment {
    engine::RailShape shape;
    engine::Vec3 origin{0};
    float yaw = 0;   // degrees
    float from = 0;  // distance along the line where it starts (branches: along the branch)

    engine::Vec3 pointAt(float distance) const;
    engine::Vec3 tangentAt(float distance) const;
    float yawAt(float distance) const;
    engine::Vec3 endPoint() const { return pointAt(shape.length); }
};

// A junction as laid: the line turns off over `turnout` (three arcs, the
// branch the player switches to) and straight on runs `spur` (three
// straights, the branch in use until then) to a buffer stop.
struct LaidJunction {
    const TrackPiece* piece = nullptr;
    float at = 0;  // where the two branches part, along the line
    std::vector<LaidSegment> turnout;
    std::vector<LaidSegment> spur;

    engine::Vec3 spurPointAt(float distance) const;
    engine::Vec3 spurTangentAt(float distance) const;
    float spurLength() const { return piece->spur; }
};

// Where everything of a level lies: the line from the buffer stop behind
// the start to its end, measured in metres from the start (TrainPos), and
// the junctions' branches.
class TrackLayout {
public:
    explicit TrackLayout(const LevelPlan& plan);

    float begin() const { return begin_; }  // -lead-in
    float end() const { return end_; }

    // The segments of the line in order; junction pieces appear as their
    // turnouts, so that the line runs on as the player must drive it.
    const std::vector<LaidSegment>& line() const { return line_; }
    // Segments that belong to no junction (the lead-in and plain pieces).
    const std::vector<LaidSegment>& plainSegments() const { return plain_; }
    const std::vector<LaidJunction>& junctions() const { return junctions_; }

    // Along the line, `at` clamped to [begin, end].
    engine::Vec3 pointAt(float at) const;
    engine::Vec3 tangentAt(float at) const;
    float yawAt(float at) const;
    // Level across the track, to the right.
    engine::Vec3 rightAt(float at) const;
    // The track frame: +Z along the line, level across it.
    engine::Quat rotationAt(float at) const;
    // A point beside the line: `side` metres to the right (negative: left), `up` above the rail.
    engine::Vec3 besideAt(float at, float side, float up = 0) const;

    // Points of the centreline from `from` to `to`, no more than `step` apart.
    std::vector<float> stations(float from, float to, float step) const;

private:
    const LaidSegment& segmentAt(float at) const;

    std::vector<LaidSegment> line_;
    std::vector<LaidSegment> plain_;
    std::vector<LaidJunction> junctions_;
    float begin_ = 0;
    float end_ = 0;
};

}  // namespace railhop::content
