/*
 * Stores the track segments and works out which of their ends meet. Adding or removing a segment
 * only marks the joints stale; next() and nearestOpen() call join() first, which fixes the pose of
 * new segments and rebuilds the links. Links are made whether or not a segment is open, because
 * openness is asked at each query, so a switch can change branches without a rejoin.
 */
#include "engine/physics/rail_network.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/physics/rail_segment.h"

namespace engine::detail {
namespace {

// Ends closer than this, pointing within about ten degrees of each other,
// are one joint.
constexpr float kJoinGap = 0.05f;
constexpr float kJoinAlignment = 0.985f;

// Cells are 0.1 m wide and each axis keeps 21 bits, so keys repeat about every 210 km. That is
// harmless, as join() checks the real distance of every candidate.
int64_t cellKey(const Vec3& p) {
    const auto c = [](float v) { return static_cast<int64_t>(std::floor(v / (2 * kJoinGap))) & 0x1FFFFF; };
    return (c(p.x) << 42) | (c(p.y) << 21) | c(p.z);
}

}  // namespace

// Uses the pose stored by join(), not the live transform, so moving the object later does not move
// the track that vehicles run on.
Vec3 SegmentEntry::point(float distance) const { return origin + rotation * segment->localPointAt(distance); }

Vec3 SegmentEntry::tangent(float distance) const { return rotation * segment->localTangentAt(distance); }

Quat SegmentEntry::frame(float distance) const { return rotation * segment->localRotationAt(distance); }

Vec3 SegmentEntry::endPoint(RailEnd end) const { return point(end == RailEnd::Start ? 0 : length); }

Vec3 SegmentEntry::outward(RailEnd end) const {
    return end == RailEnd::Start ? -tangent(0) : tangent(length);
}

SegmentEntry& RailNetwork::add(PhysicsWorld& world, RailSegment& segment, uint64_t serial) {
    auto entry = std::make_unique<SegmentEntry>();
    entry->world = &world;
    entry->segment = &segment;
    entry->serial = serial;
    entry->length = segment.length();
    segments_.push_back(std::move(entry));
    joined_ = false;
    return *segments_.back();
}

void RailNetwork::remove(const SegmentEntry& segment) {
    std::erase_if(segments_, [&](const auto& s) { return s.get() == &segment; });
    // Links of other segments may still point at the freed entry, so join() has to run before
    // links are read again.
    joined_ = false;
}

void RailNetwork::join() {
    if (joined_) return;
    joined_ = true;
    for (const auto& s : segments_) {
        // The pose is taken once, and later joins keep it. This pass must finish before the ends
        // are hashed, since endPoint() depends on it.
        if (s->laid) continue;
        s->laid = true;
        s->origin = s->segment->transform().position();
        s->rotation = s->segment->transform().rotation();
    }
    std::unordered_multimap<int64_t, RailLink> ends;
    for (const auto& s : segments_) {
        s->links[0].clear();
        s->links[1].clear();
        for (RailEnd e : {RailEnd::Start, RailEnd::End}) ends.emplace(cellKey(s->endPoint(e)), RailLink{s.get(), e});
    }
    for (const auto& s : segments_) {
        for (RailEnd e : {RailEnd::Start, RailEnd::End}) {
            const Vec3 p = s->endPoint(e);
            const Vec3 out = s->outward(e);
            auto& links = s->links[static_cast<int>(e)];
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dz = -1; dz <= 1; ++dz) {
                        // A cell is twice the join gap wide, so an end within the gap lies in this
                        // cell or one of its 26 neighbours.
                        const Vec3 probe = p + Vec3(dx, dy, dz) * (2 * kJoinGap);
                        auto [first, last] = ends.equal_range(cellKey(probe));
                        for (auto it = first; it != last; ++it) {
                            const RailLink& other = it->second;
                            // A segment is not joined to itself, even when its two ends meet.
                            if (other.segment == s.get()) continue;
                            if (glm::distance(other.segment->endPoint(other.end), p) > kJoinGap) continue;
                            // Ends that meet head-on have opposite outward directions, which gives
                            // 1 here. Track folding straight back on itself gives -1 and is
                            // refused.
                            if (glm::dot(other.segment->outward(other.end), -out) < kJoinAlignment) continue;
                            links.push_back(other);
                        }
                    }
                }
            }
            // Hash order is unspecified; sorting by serial makes the tie in next() go to the
            // segment added first.
            std::sort(links.begin(), links.end(),
                      [](const RailLink& a, const RailLink& b) { return a.segment->serial < b.segment->serial; });
            // Rounding can put two probes in the same cell, which would list a link twice.
            links.erase(std::unique(links.begin(), links.end(),
                                    [](const RailLink& a, const RailLink& b) {
                                        return a.segment == b.segment && a.end == b.end;
                                    }),
                        links.end());
        }
    }
}

std::optional<RailLink> RailNetwork::next(const SegmentEntry& from, RailEnd end) {
    join();
    const Vec3 out = from.outward(end);
    std::optional<RailLink> best;
    float bestAlignment = -2;
    for (const RailLink& link : from.links[static_cast<int>(end)]) {
        if (!link.segment->segment->isOpen()) continue;
        const float alignment = glm::dot(-link.segment->outward(link.end), out);
        // Strictly greater, so an equal later link does not displace an earlier one. The starting
        // -2 lies below the dot product of any two unit vectors.
        if (alignment > bestAlignment) {
            bestAlignment = alignment;
            best = link;
        }
    }
    return best;
}

std::optional<RailNetwork::Spot> RailNetwork::nearestOpen(const Vec3& point, float reach) {
    join();
    std::optional<Spot> best;
    float bestGap = reach;
    for (const auto& s : segments_) {
        const Vec3 middle = s->point(s->length / 2);
        // No point of a segment is farther from its middle than half its length. With a length of
        // 20 and a gap of 2.5, a middle more than 12.5 away rules it out cheaply.
        if (glm::distance(middle, point) > s->length / 2 + bestGap) continue;
        if (!s->segment->isOpen()) continue;
        // Coarse samples, then a finer look around the best one.
        constexpr int kSamples = 32;
        float bestD = 0;
        // Starts above bestGap, so a segment where no sample comes near fails the final test.
        float gap = bestGap + 1;
        for (int i = 0; i <= kSamples; ++i) {
            const float d = s->length * static_cast<float>(i) / kSamples;
            const float g = glm::distance(s->point(d), point);
            if (g < gap) {
                gap = g;
                bestD = d;
            }
        }
        // Halved 20 times: on a 32 m segment the step goes from 1 m to about a micrometre, while
        // the search stays within one sample spacing of the best sample.
        float step = s->length / kSamples;
        for (int round = 0; round < 20; ++round) {
            step *= 0.5f;
            for (float d : {bestD - step, bestD + step}) {
                d = std::clamp(d, 0.0f, s->length);
                const float g = glm::distance(s->point(d), point);
                if (g < gap) {
                    gap = g;
                    bestD = d;
                }
            }
        }
        // A point exactly at the reach still counts, and on a tie, such as at a joint, the later
        // segment wins.
        if (gap <= bestGap) {
            bestGap = gap;
            best = Spot{s.get(), bestD};
        }
    }
    return best;
}

}  // namespace engine::detail
