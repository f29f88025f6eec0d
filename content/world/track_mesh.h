#pragma once

#include "content/layout/track_layout.h"
#include "content/world/chunk_grid.h"

namespace railhop::content {

// Ballast, sleepers and rails along a laid segment, rail tops on its
// centreline height. `withBallast` is off where a bridge deck carries the track.
void layTrack(ChunkGrid& grid, const LaidSegment& segment, const engine::Color& ballast, float from = 0,
              float to = 1e9f, bool withBallast = true);

// A strip of ground-hugging surface (roads, platforms' tops) along points
// with their right vectors: each point gets `left` and `right` offsets.
struct StripPoint {
    engine::Vec3 at;
    engine::Vec3 right;
};
void layStrip(ShapeBuilder& b, const std::vector<StripPoint>& points, float left, float right, float height);
// A solid slab along the points: top at `top`, sides down to `bottom`.
void laySlab(ShapeBuilder& b, const std::vector<StripPoint>& points, float left, float right, float bottom, float top);

}  // namespace railhop::content
