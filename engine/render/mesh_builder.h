#pragma once

#include <vector>

#include "engine/render/mesh.h"

// Procedural meshes for the low-poly look: every face carries its own normal,
// so edges stay crisp. Each shape is centred on the origin unless said
// otherwise; uvs are in metres along the surface where a shape repeats
// (extrusions, planes), so tiled textures keep their size.
namespace engine::meshes {

Mesh box(const Vec3& size);
// Axis along Y.
Mesh cylinder(float radius, float height, int segments = 12);
// Axis along Y, the point on top.
Mesh cone(float radius, float height, int segments = 12);
Mesh sphere(float radius, int segments = 12, int rings = 8);
// Axis along Y; `height` is the full length, caps included.
Mesh capsule(float radius, float height, int segments = 12, int ringsPerCap = 3);
// In the XZ plane, facing up.
Mesh plane(float width, float depth, int cellsX = 1, int cellsZ = 1);

struct PathPoint {
    Vec3 position{0, 0, 0};
    Vec3 up{0, 1, 0};
    // The path's direction here; zero takes it from the neighbouring points.
    // Give it where pieces must meet exactly (the ends of a curve).
    Vec3 forward{0, 0, 0};
};

struct ExtrudeOptions {
    bool closedProfile = false;  // join the last profile point to the first
    bool capEnds = false;        // close both ends with a fan (star-shaped profiles)
};

// Sweeps a cross-section along a path. Profile points are (x right, y up) as
// seen looking along the path; each profile edge faces to its left, so an
// open profile drawn left to right faces up and a closed one goes clockwise.
// Normals are hard across profile edges and smooth along the path.
Mesh extrude(const std::vector<Vec2>& profile, const std::vector<PathPoint>& path, ExtrudeOptions options = {});

}  // namespace engine::meshes
