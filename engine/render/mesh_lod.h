#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine {

// A coarser copy of `mesh` for drawing it far away: corners that fall in one
// cell of a grid `cell` metres across come together at their mean, and the
// triangles that collapse are dropped. Every corner keeps its normal, uv and
// colour, so flat-coloured faces stay as they were; a corner alone in its
// cell stays where it is, so what is coarser than the grid keeps its shape
// and meets its neighbours without cracks.
Mesh simplified(const Mesh& mesh, float cell);

// Coarser versions of the meshes drawn far away, made when first asked for
// and made again when their mesh changes. Level k of a mesh at least
// `start` x 2^(k-1) metres away is simplified to cells no wider than a pixel
// there: a software renderer pays for every triangle, and far off most of
// them cover less than one.
class MeshLods {
public:
    static constexpr int kLevels = 3;
    static constexpr int kMinTriangles = 200;  // smaller meshes cost too little to be worth it

    // The mesh to draw `distance` metres away (the nearest point of its
    // bounds) where a pixel spans `pixelAngle` radians: `mesh` itself when
    // nearer than `start`, when small, or when nothing of it would be left.
    const Mesh& forDistance(const Mesh& mesh, float distance, float start, float pixelAngle);
    // Once a frame: forgets the far versions not asked for in a while.
    void endFrame();

private:
    struct Entry {
        std::uint64_t revision = 0;
        std::unique_ptr<Mesh> mesh;
        std::uint64_t lastUsed = 0;
    };
    static constexpr std::uint64_t kForgetAfterFrames = 300;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Entry> entries_;  // by mesh id * kLevels + level
};

}  // namespace engine
