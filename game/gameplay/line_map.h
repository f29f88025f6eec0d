#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Runtime;
}

namespace railhop {

// The level's main line as a driver knows it: the rails laid end to end
// from the first to the last, leaving out the dead-end spurs that the
// junctions' boards turn the train away from, measured in metres along the
// line. Anything beside the line has a place on it, and what lies ahead of
// the train is what has a larger place.
class LineMap {
public:
    // Reads the active rails of the scene; empty when there are none.
    explicit LineMap(const engine::Runtime& runtime);

    bool empty() const { return points_.size() < 2; }
    float length() const { return along_.empty() ? 0 : along_.back(); }

    struct Place {
        float along = 0;  // metres from the start of the line
        float aside = 0;  // metres from the centreline, seen from above
    };
    // The nearest place on the line to a world point.
    Place placeOf(const engine::Vec3& at) const;
    // The same, looking only near `hint` (a place found a moment ago): cheap
    // enough for every frame.
    Place placeNear(const engine::Vec3& at, float hint) const;

private:
    Place nearestOver(const engine::Vec3& at, size_t first, size_t last) const;

    std::vector<engine::Vec3> points_;
    std::vector<float> along_;
};

}  // namespace railhop
