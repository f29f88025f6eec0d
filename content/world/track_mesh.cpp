/*
 * Builds track, strips and slabs from quads. layTrack cuts a laid segment into short spans and
 * adds ballast and rails span by span, then the sleepers, each to the builder of the ground cell
 * it falls in, so a long segment is shared out among cells. layStrip and laySlab join given points
 * into a single builder, with the strip serving as the slab's top. Sideways offsets run along each
 * point's right vector, negative to the left.
 */
#include "content/world/track_mesh.h"

#include <algorithm>
#include <cmath>

namespace railhop::content {
namespace {

using engine::Vec3;

constexpr float kGauge = 0.75f;  // rail to centreline
constexpr float kSleeperSpacing = 0.72f;
constexpr engine::Color kSleeper{0.33f, 0.25f, 0.19f, 1};
constexpr engine::Color kRail{0.58f, 0.57f, 0.56f, 1};
constexpr engine::Color kRailSide{0.36f, 0.3f, 0.26f, 1};

// The vector stays horizontal, so the track's cross-section never banks: yaw 0 gives +x and yaw 90
// gives -z.
Vec3 rightOf(const LaidSegment& s, float d) {
    const float yaw = glm::radians(s.yawAt(d));
    return {std::cos(yaw), 0, -std::sin(yaw)};
}

// The sample distances along a segment: dense on curves, a few on straights.
std::vector<float> samples(const LaidSegment& s, float from, float to) {
    const float step = std::abs(s.shape.turn) > 0.01f ? 2.5f : 10.0f;
    std::vector<float> out;
    // Rounding up keeps spans no longer than the step, and both ends are always sampled. A
    // straight of 25 gets 3 spans of about 8.3.
    const int n = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
    for (int i = 0; i <= n; ++i) out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(n));
    return out;
}

}  // namespace

// Adds nothing for fewer than two points; writing the test as i + 1 avoids the wrap of size() - 1
// on an empty list.
void layStrip(ShapeBuilder& b, const std::vector<StripPoint>& points, float left, float right, float height) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const StripPoint& a = points[i];
        const StripPoint& c = points[i + 1];
        const Vec3 up(0, height, 0);
        b.quad(a.at + a.right * left + up, a.at + a.right * right + up, c.at + c.right * right + up,
               c.at + c.right * left + up, {0, 1, 0});
    }
}

// The points must not be empty, because the end caps read the first and last one.
void laySlab(ShapeBuilder& b, const std::vector<StripPoint>& points, float left, float right, float bottom, float top) {
    layStrip(b, points, left, right, top);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const StripPoint& a = points[i];
        const StripPoint& c = points[i + 1];
        for (const float side : {left, right}) {
            const Vec3 out = (side < right ? -a.right : a.right);
            b.quad(a.at + a.right * side + Vec3(0, bottom, 0), c.at + c.right * side + Vec3(0, bottom, 0),
                   c.at + c.right * side + Vec3(0, top, 0), a.at + a.right * side + Vec3(0, top, 0), out);
        }
    }
    for (const StripPoint* end : {&points.front(), &points.back()}) {
        const Vec3 along =
            end == &points.front() ? glm::cross(end->right, Vec3(0, 1, 0)) : glm::cross(Vec3(0, 1, 0), end->right);
        b.quad(end->at + end->right * left + Vec3(0, bottom, 0), end->at + end->right * right + Vec3(0, bottom, 0),
               end->at + end->right * right + Vec3(0, top, 0), end->at + end->right * left + Vec3(0, top, 0), along);
    }
}

void layTrack(ChunkGrid& grid, const LaidSegment& s, const engine::Color& ballast, float from, float to,
              bool withBallast) {
    const float a = std::max(0.0f, from);
    // The default `to` of 1e9 comes down to the segment's length here, which means lay to the end.
    const float b = std::min(s.shape.length, to);
    if (b <= a) return;
    const std::vector<float> d = samples(s, a, b);
    for (size_t i = 0; i + 1 < d.size(); ++i) {
        const Vec3 p0 = s.pointAt(d[i]), p1 = s.pointAt(d[i + 1]);
        const Vec3 r0 = rightOf(s, d[i]), r1 = rightOf(s, d[i + 1]);
        // A span goes whole into the cell where it starts, even if it crosses into the next.
        ShapeBuilder& out = grid.at(p0);
        const auto corner = [](const Vec3& p, const Vec3& r, float x, float y) { return p + r * x + Vec3(0, y, 0); };
        if (withBallast) {
            out.setColor(ballast);
            out.quad(corner(p0, r0, -1.6f, -0.2f), corner(p0, r0, 1.6f, -0.2f), corner(p1, r1, 1.6f, -0.2f),
                     corner(p1, r1, -1.6f, -0.2f), {0, 1, 0});
            // The shoulders fall 0.5 over 1.1 sideways, and a direction of 1 out and 2 up is close
            // to square with that slope.
            for (float side : {-1.0f, 1.0f}) {
                out.quad(corner(p0, r0, side * 1.6f, -0.2f), corner(p0, r0, side * 2.7f, -0.7f),
                         corner(p1, r1, side * 2.7f, -0.7f), corner(p1, r1, side * 1.6f, -0.2f),
                         r0 * side + Vec3(0, 2, 0));
            }
        }
        for (float x : {-kGauge, kGauge}) {
            out.setColor(kRail);
            out.quad(corner(p0, r0, x - 0.05f, 0), corner(p0, r0, x + 0.05f, 0), corner(p1, r1, x + 0.05f, 0),
                     corner(p1, r1, x - 0.05f, 0), {0, 1, 0});
            out.setColor(kRailSide);
            // Rail sides reach down to -0.15, below the sleeper tops at -0.09, so no gap shows
            // under the rails.
            for (float side : {-0.05f, 0.05f}) {
                out.quad(corner(p0, r0, x + side, 0), corner(p0, r0, x + side, -0.15f),
                         corner(p1, r1, x + side, -0.15f), corner(p1, r1, x + side, 0), r0 * side);
            }
        }
    }
    // Half a spacing at the start keeps the rhythm across adjoining stretches: one from 0 to 7.2
    // has sleepers from 0.36 to 6.84, and the next begins at 7.56.
    for (float at = a + kSleeperSpacing / 2; at < b; at += kSleeperSpacing) {
        ShapeBuilder& out = grid.at(s.pointAt(at));
        out.setColor(kSleeper);
        // Top and long sides only: the ends are too small to see.
        out.push(s.pointAt(at), {0, s.yawAt(at), 0});
        out.quad({-1.25f, -0.09f, -0.12f}, {1.25f, -0.09f, -0.12f}, {1.25f, -0.09f, 0.12f}, {-1.25f, -0.09f, 0.12f},
                 {0, 1, 0});
        // The sides end at -0.21, just under the ballast top at -0.2, so sleepers sit in it
        // without a gap.
        for (const float z : {-0.12f, 0.12f}) {
            out.quad({-1.25f, -0.21f, z}, {1.25f, -0.21f, z}, {1.25f, -0.09f, z}, {-1.25f, -0.09f, z}, {0, 0, z});
        }
        // The builder is shared by all that falls in this cell, so the sleeper's local frame must
        // come off before anything else is added.
        out.pop();
    }
}

}  // namespace railhop::content
