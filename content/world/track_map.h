#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace railhop::content {

// Points along all the track of a level, for asking how far a spot of
// ground is from the line (and how high the line is there). Points are kept
// in the order they were added, which is the order along each line.
class TrackMap {
public:
    void add(const engine::Vec3& point);

    struct Nearest {
        float distance = 1e9f;  // horizontal
        float height = 0;       // of the nearest track point
    };
    // The nearest point within `reach` metres; distance 1e9 when there is none.
    Nearest nearest(float x, float z, float reach) const;

    const std::vector<engine::Vec3>& points() const { return points_; }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const engine::Vec3& p : points_) visit(p);
    }

private:
    static constexpr float kCell = 40;
    static std::int64_t key(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    std::vector<engine::Vec3> points_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;  // indices into points_
};

}  // namespace railhop::content
