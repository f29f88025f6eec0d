/*
 * Lays a level's pieces end to end and answers where any distance along the line lies. The
 * constructor does all the laying, each segment starting from the end pose of the one before; the
 * queries only read, finding the segment for a distance and measuring on within it. A junction's
 * turnout becomes part of the line, while its spur is kept aside with distances counted from where
 * the branches part. Points and tangents come from the engine's RailSegment, headings from the
 * turn of the shape.
 */
#include "content/layout/track_layout.h"

#include <algorithm>
#include <cmath>

namespace railhop::content {
namespace {

engine::Quat yawRotation(float yaw) { return engine::math::fromEuler({0, yaw, 0}); }

// The engine's own rail, so that what is laid here is where the physics runs.
engine::Vec3 localPoint(const engine::RailShape& shape, float distance) {
    return engine::RailSegment(shape).localPointAt(distance);
}

engine::Vec3 localTangent(const engine::RailShape& shape, float distance) {
    return engine::RailSegment(shape).localTangentAt(distance);
}

LaidSegment laid(const engine::RailShape& shape, const engine::Vec3& origin, float yaw, float from) {
    return {shape, origin, yaw, from};
}

// Lays `shape` on from the end of `s`.
LaidSegment after(const LaidSegment& s, const engine::RailShape& shape) {
    // Only the heading is handed on. Slope belongs to each shape, so a climb does not continue
    // into the next piece unless that has a slope too.
    return laid(shape, s.endPoint(), s.yawAt(s.shape.length), s.from + s.shape.length);
}

}  // namespace

engine::Vec3 LaidSegment::pointAt(float distance) const {
    return origin + yawRotation(yaw) * localPoint(shape, distance);
}

engine::Vec3 LaidSegment::tangentAt(float distance) const { return yawRotation(yaw) * localTangent(shape, distance); }

float LaidSegment::yawAt(float distance) const {
    const float d = std::clamp(distance, 0.0f, shape.length);
    // The turn is spread evenly over the length: with 90 degrees over 60 m, 20 m in adds 30. A
    // shape of no length adds nothing, which avoids dividing by zero.
    return yaw + (shape.length > 0 ? shape.turn * d / shape.length : 0.0f);
}

// Distances count from the parting of the branches. Anything past the last segment, even by
// rounding in the summed thirds, gives the spur's end.
engine::Vec3 LaidJunction::spurPointAt(float distance) const {
    for (const LaidSegment& s : spur) {
        if (distance <= s.from + s.shape.length) return s.pointAt(distance - s.from);
    }
    return spur.back().endPoint();
}

engine::Vec3 LaidJunction::spurTangentAt(float distance) const {
    for (const LaidSegment& s : spur) {
        if (distance <= s.from + s.shape.length) return s.tangentAt(distance - s.from);
    }
    return spur.back().tangentAt(spur.back().shape.length);
}

TrackLayout::TrackLayout(const LevelPlan& plan) {
    begin_ = -plan.leadIn;
    const engine::Vec3 ahead = yawRotation(plan.startHeading) * engine::math::kForward;
    // Starts the lead-in behind the start position by its own length, so that it ends there at
    // distance 0. A lead-in of 30 runs from -30 to 0.
    line_.push_back(laid(engine::RailShape::straight(plan.leadIn), plan.startPosition - ahead * plan.leadIn,
                         plan.startHeading, begin_));
    plain_.push_back(line_.back());
    for (const TrackPiece& piece : plan.track) {
        const LaidSegment& last = line_.back();
        switch (piece.kind) {
            case TrackPiece::Kind::Straight:
                line_.push_back(after(last, engine::RailShape::straight(piece.length, piece.slope)));
                plain_.push_back(line_.back());
                break;
            case TrackPiece::Kind::Curve:
                line_.push_back(after(last, engine::RailShape::arc(piece.radius, piece.turn, piece.slope)));
                plain_.push_back(line_.back());
                break;
            case TrackPiece::Kind::Junction: {
                LaidJunction j;
                // Points into the plan, which must therefore outlive the layout: spurLength()
                // reads through it.
                j.piece = &piece;
                j.at = last.from + last.shape.length;
                // Place and heading are copied before the loops, since adding to line_ below can
                // move its elements and leave `last` dangling.
                const engine::Vec3 parting = last.endPoint();
                const float heading = last.yawAt(last.shape.length);
                for (int i = 0; i < 3; ++i) {
                    const engine::RailShape arc = engine::RailShape::arc(piece.radius, piece.turn / 3);
                    // The first arc starts at the parting and the others follow on. Their
                    // distances go on from j.at, as the turnout is part of the line.
                    j.turnout.push_back(i == 0 ? laid(arc, parting, heading, j.at) : after(j.turnout.back(), arc));
                    line_.push_back(j.turnout.back());
                }
                for (int i = 0; i < 3; ++i) {
                    const engine::RailShape straight = engine::RailShape::straight(piece.spur / 3);
                    // The spur leaves from the same place and heading but counts from 0: a spur of
                    // 60 has segments from 0, 20 and 40.
                    j.spur.push_back(i == 0 ? laid(straight, parting, heading, 0) : after(j.spur.back(), straight));
                }
                junctions_.push_back(std::move(j));
                break;
            }
        }
    }
    end_ = line_.back().from + line_.back().shape.length;
}

const LaidSegment& TrackLayout::segmentAt(float at) const {
    // Finds the first segment that starts after `at`, then steps back one. With starts at -30, 0
    // and 100, 99 gives the second and 100 the third, so a joint belongs to the later segment. The
    // lead-in keeps line_ from being empty, and the segments must stay in order of distance.
    const auto it = std::upper_bound(line_.begin(), line_.end(), at,
                                     [](float value, const LaidSegment& s) { return value < s.from; });
    return it == line_.begin() ? line_.front() : *std::prev(it);
}

engine::Vec3 TrackLayout::pointAt(float at) const {
    const float a = std::clamp(at, begin_, end_);
    const LaidSegment& s = segmentAt(a);
    return s.pointAt(a - s.from);
}

engine::Vec3 TrackLayout::tangentAt(float at) const {
    const float a = std::clamp(at, begin_, end_);
    const LaidSegment& s = segmentAt(a);
    return s.tangentAt(a - s.from);
}

float TrackLayout::yawAt(float at) const {
    const float a = std::clamp(at, begin_, end_);
    const LaidSegment& s = segmentAt(a);
    return s.yawAt(a - s.from);
}

// Built from the yaw alone, so it stays level where the line climbs.
engine::Vec3 TrackLayout::rightAt(float at) const { return yawRotation(yawAt(at)) * engine::math::kRight; }

engine::Quat TrackLayout::rotationAt(float at) const { return yawRotation(yawAt(at)); }

engine::Vec3 TrackLayout::besideAt(float at, float side, float up) const {
    // `up` goes straight up in the world, not at right angles to a sloping rail.
    return pointAt(at) + rightAt(at) * side + engine::Vec3(0, up, 0);
}

std::vector<float> TrackLayout::stations(float from, float to, float step) const {
    std::vector<float> out;
    const float a = std::max(from, begin_);
    const float b = std::min(to, end_);
    // A range wholly outside the line, or turned round, gives no stations.
    if (b <= a) return out;
    // Rounded up so that no gap exceeds `step`, which must be above zero: 0 to 23 with a step of
    // 10 gives 3 gaps of about 7.67 and 4 stations, both ends among them.
    const int count = std::max(1, static_cast<int>(std::ceil((b - a) / step)));
    for (int i = 0; i <= count; ++i) out.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(count));
    return out;
}

}  // namespace railhop::content
