/*
 * Tells whether a planned line comes too near a stretch of itself laid earlier. The line is laid
 * out by TrackLayout, sampled into short straight segments seen from above, and walked from its
 * beginning; each segment is compared with earlier ones found through a grid, and the first that
 * is too near ends the search. Heights are dropped, so passing over or under counts as well.
 * Junctions are followed along their turnouts, and their spurs are not examined.
 */
#include "content/layout/line_crossing.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <vector>

#include "content/layout/track_layout.h"

namespace railhop::content {
namespace {

constexpr float kStep = 5;        // metres between the points compared
constexpr float kClearance = 8;   // two tracks side by side, with room for what stands beside them
// Without this gap each segment would clash with the one before it, as they share a point.
constexpr float kNeighbours = 60; // along the line, points this close are the same stretch

float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // The floor under the divisor lets a segment of no length work: t becomes 0 and the distance
    // is that to a.
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

float segmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const auto side = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // Opposite signs both ways mean a true crossing. Segments that merely touch or lie in one line
    // fall through to the end points, which give 0 there too.
    if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return 0;
    return std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d), distanceToSegment(c, a, b),
                     distanceToSegment(d, a, b)});
}

// Lengths are summed from the start of the line, so a place on the lead-in gives the first piece
// and one past the sum the last. The track must not be empty.
const TrackPiece& pieceAt(const LevelPlan& plan, float along) {
    float end = 0;
    for (const TrackPiece& p : plan.track) {
        end += p.length;
        if (along <= end) return p;
    }
    return plan.track.back();
}

}  // namespace

std::optional<DataError> lineCrossesItself(const LevelPlan& plan) {
    const TrackLayout layout(plan);
    std::vector<float> along;
    std::vector<glm::vec2> points;
    for (float at = layout.begin(); at < layout.end(); at += kStep) {
        along.push_back(at);
        const engine::Vec3 p = layout.pointAt(at);
        points.emplace_back(p.x, p.z);
    }
    // The loop stops short of the end, so the end is added exactly; the last segment may be
    // shorter than kStep.
    along.push_back(layout.end());
    const engine::Vec3 last = layout.pointAt(layout.end());
    points.emplace_back(last.x, last.z);
    // Each segment is filed under the cells of a grid it touches, so that a
    // segment is held only against those laid near it.
    const float cell = kStep + kClearance;
    const auto key = [cell](glm::vec2 p) {
        // Rounds down rather than towards zero, so that cells on both sides of an axis stay
        // distinct.
        return std::pair{static_cast<int>(std::floor(p.x / cell)), static_cast<int>(std::floor(p.y / cell))};
    };
    std::map<std::pair<int, int>, std::vector<size_t>> laid;
    for (size_t j = 1; j < points.size(); ++j) {
        const auto [cx, cy] = key(points[j]);
        // j itself stands for nothing found.
        size_t earliest = j;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const auto near = laid.find({cx + dx, cy + dy});
                if (near == laid.end()) continue;
                for (const size_t i : near->second) {
                    // The gap runs from the end of i to the start of j: with j starting at 200 m,
                    // a segment ending at 140 is skipped and one ending at 135 is compared.
                    // Skipping i >= earliest leaves the lowest clash, whatever order the cells
                    // come in.
                    if (along[j - 1] - along[i] <= kNeighbours || i >= earliest) continue;
                    if (segmentDistance(points[i - 1], points[i], points[j - 1], points[j]) < kClearance) earliest = i;
                }
            }
        }
        if (earliest < j) {
            return DataError(plan.file, pieceAt(plan, along[j]).line, 1,
                             fmt::format("brings the line back over itself: at {:.0f} m it runs within {:.0f} m of "
                                         "where it was at {:.0f} m",
                                         along[j], kClearance, along[earliest]));
        }
        // Filed only after its own check, under the cells of both ends. If these are the same cell
        // the index is there twice, which changes no result.
        laid[key(points[j])].push_back(j);
        laid[key(points[j - 1])].push_back(j);
    }
    return std::nullopt;
}

}  // namespace railhop::content
