#pragma once

// The stretch of track a consist occupies, as a run of segment traversals
// along one coordinate that grows towards the consist's front. The front end
// is extended as the consist advances and the back end as it reverses; each
// extension chooses the open branch at that moment, so bodies behind follow
// the choice the leading body made.

#include <deque>

#include "engine/core/math.h"
#include "engine/physics/rail_network.h"

namespace engine::detail {

class RailPath {
public:
    struct Piece {
        SegmentEntry* segment = nullptr;
        bool forward = true;  // traversed from its start to its end
        double start = 0;     // path coordinate of the piece's back end
    };
    struct Place {
        const Piece* piece = nullptr;
        float distance = 0;  // along the segment from its start
    };

    void reset(SegmentEntry& segment, bool forward);
    bool empty() const { return pieces_.empty(); }
    double front() const;
    double back() const;

    // Extend by one segment; false when no open track goes on from there.
    bool extendFront(RailNetwork& network);
    bool extendBack(RailNetwork& network);
    // Drop pieces that lie wholly outside [from, to].
    void trim(double from, double to);

    Place locate(double u) const;
    Vec3 point(const Place& place) const;
    Vec3 tangent(const Place& place) const;  // towards the front
    Quat frame(const Place& place) const;    // looking towards the front
    bool uses(const SegmentEntry& segment) const;

private:
    std::deque<Piece> pieces_;
};

}  // namespace engine::detail
