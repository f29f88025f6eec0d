#pragma once

// Joins the ends of laid track and answers where a vehicle can go next.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class RailSegment;

namespace detail {

enum class RailEnd { Start, End };

struct SegmentEntry;

struct RailLink {
    SegmentEntry* segment = nullptr;
    RailEnd end = RailEnd::Start;  // the end by which the segment is entered
};

struct SegmentEntry {
    PhysicsWorld* world = nullptr;
    RailSegment* segment = nullptr;
    uint64_t serial = 0;
    // World pose, taken when the network is first joined after it came.
    bool laid = false;
    Vec3 origin{0};
    Quat rotation{1, 0, 0, 0};
    float length = 0;
    std::vector<RailLink> links[2];  // by RailEnd

    Vec3 point(float distance) const;
    Vec3 tangent(float distance) const;
    Quat frame(float distance) const;
    Vec3 endPoint(RailEnd end) const;
    Vec3 outward(RailEnd end) const;  // leaving the segment through that end
};

class RailNetwork {
public:
    SegmentEntry& add(PhysicsWorld& world, RailSegment& segment, uint64_t serial);
    void remove(const SegmentEntry& segment);

    // Where a vehicle leaving `from` through `end` goes: the open segment
    // joined there that turns least (the first laid on a tie), or nothing.
    std::optional<RailLink> next(const SegmentEntry& from, RailEnd end);

    struct Spot {
        SegmentEntry* segment = nullptr;
        float distance = 0;
    };
    // The closest point of open track within `reach` of `point`.
    std::optional<Spot> nearestOpen(const Vec3& point, float reach);

    const std::vector<std::unique_ptr<SegmentEntry>>& segments() const { return segments_; }

    // Lays the segments that came since the last call and joins the ends.
    void join();

private:

    std::vector<std::unique_ptr<SegmentEntry>> segments_;  // in the order laid
    bool joined_ = true;
};

}  // namespace detail
}  // namespace engine
