/*
 * Turns a distance along an oval track into a position and a direction, and builds the track's
 * meshes from them. A lap starts at the -z end of the east straight, runs toward +z, round the
 * curve, back down the west straight and round the other curve. point() and tangent() walk these
 * four pieces in the same order, so a change to one must be matched in the other. path() samples
 * both for the extruded ballast and rails, while sleepers are placed one by one.
 */
#include "content/showroom/track_loop.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace railhop::content {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSleeperSpacing = 0.65f;
constexpr float kSleeperTop = 0.45f;

}  // namespace

TrackLoop::TrackLoop(float straight, float radius) : straight_(straight), radius_(radius) {}

float TrackLoop::length() const { return 2 * straight_ + 2 * kPi * radius_; }

Vec3 TrackLoop::point(float d) const {
    // Wraps the distance into one lap. fmod keeps the sign, so negative values need the extra
    // length: on a loop 381 long, -10 becomes 371.
    d = std::fmod(d, length());
    if (d < 0) d += length();
    const float half = straight_ / 2;
    const float curve = kPi * radius_;
    if (d < straight_) return {radius_, 0, -half + d};
    d -= straight_;
    if (d < curve) {
        const float a = d / radius_;
        return {radius_ * std::cos(a), 0, half + radius_ * std::sin(a)};
    }
    d -= curve;
    if (d < straight_) return {-radius_, 0, half - d};
    d -= straight_;
    // Starts at half a turn, since this curve sets out from the west side.
    const float a = kPi + d / radius_;
    return {radius_ * std::cos(a), 0, -half + radius_ * std::sin(a)};
}

Vec3 TrackLoop::tangent(float d) const {
    d = std::fmod(d, length());
    if (d < 0) d += length();
    const float curve = kPi * radius_;
    if (d < straight_) return {0, 0, 1};
    d -= straight_;
    if (d < curve) {
        const float a = d / radius_;
        return {-std::sin(a), 0, std::cos(a)};
    }
    d -= curve;
    if (d < straight_) return {0, 0, -1};
    d -= straight_;
    const float a = kPi + d / radius_;
    return {-std::sin(a), 0, std::cos(a)};
}

std::vector<engine::meshes::PathPoint> TrackLoop::path(float step) const {
    std::vector<engine::meshes::PathPoint> points;
    // Rounds up so that pieces don't exceed `step`: a length of 381.06 at step 2 gives 191 pieces.
    const int n = std::max(4, static_cast<int>(std::ceil(length() / step)));
    // Includes i = n, which comes back to the start and closes the ring.
    for (int i = 0; i <= n; ++i) {
        const float d = length() * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({point(d), {0, 1, 0}, tangent(d)});
    }
    return points;
}

engine::Mesh TrackLoop::ballast() const {
    return engine::meshes::extrude({{-1.9f, 0}, {-1.3f, 0.3f}, {1.3f, 0.3f}, {1.9f, 0}}, path(2));
}

engine::Mesh TrackLoop::sleepers() const {
    const engine::Mesh sleeper = engine::meshes::box({2.5f, 0.15f, 0.24f});
    engine::Mesh all;
    const int n = static_cast<int>(length() / kSleeperSpacing);
    for (int i = 0; i < n; ++i) {
        // Spreads the spare length over all sleepers, 586 of them about 0.6503 apart for that
        // loop, so no odd gap shows at the seam.
        const float d = length() * static_cast<float>(i) / static_cast<float>(n);
        const engine::Mat4 m = glm::translate(engine::Mat4(1.0f), point(d) + Vec3(0, kSleeperTop - 0.075f, 0)) *
                               glm::mat4_cast(engine::math::lookRotation(tangent(d)));
        all.append(sleeper, m);
    }
    all.markChanged();
    return all;
}

engine::Mesh TrackLoop::rails() const {
    // A flat-bottomed rail seen along the track: foot, web and head, clockwise.
    const std::vector<Vec2> section{{-0.07f, 0}, {-0.02f, 0.04f}, {-0.02f, 0.12f}, {-0.037f, 0.13f},
                                    {-0.037f, 0.17f}, {0.037f, 0.17f}, {0.037f, 0.13f}, {0.02f, 0.12f},
                                    {0.02f, 0.04f}, {0.07f, 0}};
    const auto centre = path(1);
    engine::Mesh both;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> shifted;
        // Moves the section half a gauge sideways and up onto the sleepers' top.
        for (const Vec2& p : section) shifted.push_back({p.x + side * kGauge / 2, p.y + kSleeperTop});
        both.append(engine::meshes::extrude(shifted, centre, {.closedProfile = true}));
    }
    both.markChanged();
    return both;
}

}  // namespace railhop::content
