#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace railhop::content {

// The showroom's oval of track on flat ground: two straights along Z at
// x = +-radius, joined by half circles. Distance along it starts at the
// south end of the east straight and runs north up that straight (then
// west round the north curve, south down the west straight, and back).
class TrackLoop {
public:
    TrackLoop(float straight, float radius);

    float length() const;
    float straight() const { return straight_; }
    float radius() const { return radius_; }

    // At that distance, wrapped round the loop; y is 0.
    engine::Vec3 point(float distance) const;
    engine::Vec3 tangent(float distance) const;
    // The centre line every `step` metres, closed (the last point is the first).
    std::vector<engine::meshes::PathPoint> path(float step) const;

    // Track in one mesh each: the ballast bed, the sleepers, both rails.
    // Its top (the rail heads) is at kRailTop.
    engine::Mesh ballast() const;
    engine::Mesh sleepers() const;
    engine::Mesh rails() const;

    static constexpr float kRailTop = 0.62f;
    static constexpr float kGauge = 1.435f;

private:
    float straight_;
    float radius_;
};

}  // namespace railhop::content
