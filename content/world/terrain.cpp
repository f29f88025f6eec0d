#include "content/world/terrain.h"

#include <algorithm>
#include <cmath>

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

std::uint32_t hash(int x, int z, std::uint32_t seed) {
    std::uint32_t h =
        seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<std::uint32_t>(z) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float lattice(int x, int z, std::uint32_t seed) { return static_cast<float>(hash(x, z, seed) & 0xFFFF) / 65535.0f; }

float valueNoise(float x, float z, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int z0 = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(x0), fz = z - static_cast<float>(z0);
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = lattice(x0, z0, seed), b = lattice(x0 + 1, z0, seed);
    const float c = lattice(x0, z0 + 1, seed), d = lattice(x0 + 1, z0 + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
}

Color mix(const Color& a, const Color& b, float t) { return Color::lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

constexpr float kGroundBelowRail = 0.7f;
constexpr float kEdgeRidge = 38;

}  // namespace

Terrain::Terrain(const TrackMap& track, std::uint32_t seed) : track_(track), seed_(seed) {}

float Terrain::noise(float x, float z) const {
    return 0.55f * valueNoise(x / 170, z / 170, seed_) + 0.3f * valueNoise(x / 70, z / 70, seed_ + 1) +
           0.15f * valueNoise(x / 25, z / 25, seed_ + 2);
}

float Terrain::lineDistance(const std::vector<Line>& lines, float x, float z) {
    float best = 1e9f;
    const Vec2 p(x, z);
    for (const Line& l : lines) {
        const Vec2 ab = l.b - l.a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0 ? std::clamp(glm::dot(p - l.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (l.a + ab * t)) - l.halfWidth);
    }
    return best;
}

float Terrain::roadDistance(float x, float z) const { return lineDistance(roads_, x, z); }
float Terrain::riverDistance(float x, float z) const { return lineDistance(rivers_, x, z); }
float Terrain::yardDistance(float x, float z) const { return lineDistance(yards_, x, z); }

float Terrain::rawHeight(float x, float z, const TrackMap::Nearest& near) const {
    const float base = near.height - kGroundBelowRail;
    const float d = near.distance;
    float h = base + noise(x, z) * (5 + 30 * smoothstep(40, reach_ * 0.8f, d)) * smoothstep(14, 60, d) +
              kEdgeRidge * smoothstep(reach_ * 0.72f, reach_, d);
    const float flat = std::min(roadDistance(x, z), yardDistance(x, z));
    h = base + (h - base) * smoothstep(4, 30, flat);
    // The valley: the ground bends down from its own height to the river bed.
    const float carve = 1 - smoothstep(2, 34, riverDistance(x, z));
    return h + (std::min(h, base - 6.5f) - h) * carve;
}

void Terrain::survey(float reach) {
    reach_ = reach;
    // The box around the track and everything flattened, plus the reach.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    const auto grow = [&](float x, float z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    };
    track_.forEach([&](const Vec3& p) { grow(p.x, p.z); });
    originX_ = std::floor((minX - reach) / kCell) * kCell;
    originZ_ = std::floor((minZ - reach) / kCell) * kCell;
    columns_ = static_cast<int>(std::ceil((maxX + reach - originX_) / kCell)) + 1;
    rows_ = static_cast<int>(std::ceil((maxZ + reach - originZ_) / kCell)) + 1;
    heights_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    distances_.assign(heights_.size(), 1e9f);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const float x = originX_ + static_cast<float>(c) * kCell;
            const float z = originZ_ + static_cast<float>(r) * kCell;
            TrackMap::Nearest near = track_.nearest(x, z, reach + kCell * 2);
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
            distances_[i] = near.distance;
            if (near.distance > reach + kCell * 2) near = {reach, 0};
            heights_[i] = rawHeight(x, z, near);
        }
    }
}

float Terrain::at(const std::vector<float>& grid, float x, float z) const {
    const float fx = std::clamp((x - originX_) / kCell, 0.0f, static_cast<float>(columns_ - 1) - 0.001f);
    const float fz = std::clamp((z - originZ_) / kCell, 0.0f, static_cast<float>(rows_ - 1) - 0.001f);
    const int c = static_cast<int>(fx), r = static_cast<int>(fz);
    const float tx = fx - static_cast<float>(c), tz = fz - static_cast<float>(r);
    const auto v = [&](int cc, int rr) {
        return grid[static_cast<size_t>(rr) * static_cast<size_t>(columns_) + static_cast<size_t>(cc)];
    };
    // The same two triangles the ground mesh is made of.
    if (tx + tz <= 1) return v(c, r) + (v(c + 1, r) - v(c, r)) * tx + (v(c, r + 1) - v(c, r)) * tz;
    return v(c + 1, r + 1) + (v(c, r + 1) - v(c + 1, r + 1)) * (1 - tx) + (v(c + 1, r) - v(c + 1, r + 1)) * (1 - tz);
}

float Terrain::height(float x, float z) const { return at(heights_, x, z); }
float Terrain::trackDistance(float x, float z) const { return at(distances_, x, z); }

bool Terrain::covers(float x, float z) const { return trackDistance(x, z) < reach_; }

float Terrain::waterLevel(float x, float z) const {
    return track_.nearest(x, z, reach_).height - kGroundBelowRail - 4.8f;
}

void Terrain::build(ChunkGrid& grid, const ThemeLook& look) const {
    for (int r = 0; r + 1 < rows_; ++r) {
        for (int c = 0; c + 1 < columns_; ++c) {
            const auto index = [&](int cc, int rr) {
                return static_cast<size_t>(rr) * static_cast<size_t>(columns_) + static_cast<size_t>(cc);
            };
            const float d = std::min({distances_[index(c, r)], distances_[index(c + 1, r)], distances_[index(c, r + 1)],
                                      distances_[index(c + 1, r + 1)]});
            if (d > reach_) continue;
            const auto corner = [&](int cc, int rr) {
                return Vec3(originX_ + static_cast<float>(cc) * kCell, heights_[index(cc, rr)],
                            originZ_ + static_cast<float>(rr) * kCell);
            };
            const Vec3 a = corner(c, r), b = corner(c + 1, r), e = corner(c, r + 1), f = corner(c + 1, r + 1);
            const Vec3 centre = (a + f) * 0.5f;
            ShapeBuilder& out = grid.at(centre);
            // Broad patches of the grass colours, with a little grain per cell.
            const float n = valueNoise(centre.x / 90, centre.z / 90, seed_ + 7);
            const float scaled = n * static_cast<float>(look.grass.size() - 1);
            const size_t pick = std::min(look.grass.size() - 1, static_cast<size_t>(scaled));
            Color ground = mix(look.grass[pick], look.grass[std::min(pick + 1, look.grass.size() - 1)],
                               scaled - static_cast<float>(pick));
            const float grain = 0.96f + 0.08f * lattice(c, r, seed_ + 9);
            ground = {ground.r * grain, ground.g * grain, ground.b * grain, 1};
            const float steep = std::max({std::abs(a.y - f.y), std::abs(b.y - e.y)}) / kCell;
            ground = mix(ground, look.hills, smoothstep(0.25f, 0.6f, steep) * 0.7f);
            ground = mix(ground, look.rock, smoothstep(0.7f, 1.2f, steep));
            const float below = height(centre.x, centre.z) - (waterLevel(centre.x, centre.z) + 0.5f);
            ground = mix(look.rock, ground, smoothstep(0, 3, below));
            out.setColor(ground);
            out.triangle(a, b, e, {0, 1, 0});
            out.triangle(b, f, e, {0, 1, 0});
        }
    }
}

void Terrain::buildWater(ShapeBuilder& b, const ThemeLook& look) const {
    b.setColor(look.water);
    for (const Line& river : rivers_) {
        const Vec2 along = glm::normalize(river.b - river.a);
        const Vec2 across(-along.y, along.x);
        const float level = waterLevel((river.a.x + river.b.x) / 2, (river.a.y + river.b.y) / 2);
        const float w = river.halfWidth + 30;
        const auto p = [&](Vec2 q) { return Vec3(q.x, level, q.y); };
        b.quad(p(river.a - across * w), p(river.a + across * w), p(river.b + across * w), p(river.b - across * w),
               {0, 1, 0});
    }
}

}  // namespace railhop::content
