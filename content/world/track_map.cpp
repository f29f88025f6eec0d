/*
 * Files track points by square cell, so a lookup searches outwards from its own cell instead of
 * testing the whole track. The cells hold indices into the point list, so the two must grow
 * together.
 */
#include "content/world/track_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace railhop::content {

void TrackMap::add(const engine::Vec3& point) {
    cells_[key(static_cast<int>(std::floor(point.x / kCell)), static_cast<int>(std::floor(point.z / kCell)))].push_back(
        static_cast<std::uint32_t>(points_.size()));
    points_.push_back(point);
}

TrackMap::Nearest TrackMap::nearest(float x, float z, float reach) const {
    Nearest best;
    const int cx = static_cast<int>(std::floor(x / kCell));
    const int cz = static_cast<int>(std::floor(z / kCell));
    const int span = static_cast<int>(std::ceil(reach / kCell));
    // Starting from the squared reach makes the limit exclusive: a point exactly at reach isn't
    // returned.
    float best2 = reach * reach;
    // Rings of cells outwards, until no nearer point can lie further out.
    for (int ring = 0; ring <= span; ++ring) {
        const float closest = static_cast<float>(ring - 1) * kCell;
        // The query may sit at its cell's edge, so ring 2 can begin just 40 away. With a point
        // already found at 30, the search ends there.
        if (ring > 1 && closest * closest > best2) break;
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dz = -ring; dz <= ring; ++dz) {
                if (std::max(std::abs(dx), std::abs(dz)) != ring) continue;
                const auto it = cells_.find(key(cx + dx, cz + dz));
                if (it == cells_.end()) continue;
                for (const std::uint32_t i : it->second) {
                    const engine::Vec3& p = points_[i];
                    const float d2 = (p.x - x) * (p.x - x) + (p.z - z) * (p.z - z);
                    if (d2 < best2) {
                        best2 = d2;
                        best = {std::sqrt(d2), p.y};
                    }
                }
            }
        }
    }
    return best;
}

}  // namespace railhop::content
