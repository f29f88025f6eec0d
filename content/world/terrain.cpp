/*
 * Turns the track's points and the added roads, yards and rivers into a grid of ground heights,
 * then answers queries and builds meshes from it. The survey finds each node's nearest track
 * point, stamps the distances to the lines near it, and blends noise, dunes, ridges and valleys
 * into a height. Land settings and lines have to be in place before the survey, because the stored
 * heights don't follow later changes. Road, river and yard distances are measured from the lines
 * themselves and work without a survey.
 */
#include "content/world/terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Needs a and b to differ, as it divides by their gap. Outside the range it holds at 0 or 1, which
// lets callers multiply by it to switch a term fully off or on.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Unsigned arithmetic makes overflow wrap and gives negative coordinates a defined value, so a
// node and seed hash alike on every run.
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

// Blends the four lattice values around the point. The eased weights have zero slope at lattice
// lines, so neighbouring squares join without a crease: fx = 0.25 gives a weight of about 0.16.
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

// The ballast shoulders in layTrack end at this same depth below the rails; changing one alone
// leaves them hanging or buried.
constexpr float kGroundBelowRail = 0.7f;
constexpr float kEdgeRidge = 38;
// How far from a road or yard the ground is still levelled, and from a river still dug out.
constexpr float kFlatReach = 30;
// Both reaches serve as stamping radius and as the end of the blend in rawHeight, so nodes left at
// kFar are ones the lines wouldn't have changed.
constexpr float kValleyReach = 34;
// Farther than anything: no track (before the survey), road, yard or river.
constexpr float kFar = 1e9f;

}  // namespace

Terrain::Terrain(const TrackMap& track, std::uint32_t seed) : track_(track), seed_(seed) {}

// The weights add up to 1, so the result stays within 0 and 1 and hills only rise from the base.
// Each layer has its own seed so that their patterns don't line up.
float Terrain::noise(float x, float z) const {
    return 0.55f * valueNoise(x / 170, z / 170, seed_) + 0.3f * valueNoise(x / 70, z / 70, seed_ + 1) +
           0.15f * valueNoise(x / 25, z / 25, seed_ + 2);
}

// Dunes repeat every 58 units along the direction (0.8, 0.6), and the slow noise shifts the phase
// so that the crests wander. Without that shift, the rise takes about 45 units and the fall about
// 13.
float Terrain::dune(float x, float z) const {
    const float u = (x * 0.8f + z * 0.6f) / 58 + 2.5f * valueNoise(x / 230, z / 230, seed_ + 3);
    const float f = u - std::floor(u);
    const float crest = f < 0.78f ? smoothstep(0, 0.78f, f) : 1 - smoothstep(0.78f, 1, f);
    return crest * (0.55f + 0.45f * valueNoise(x / 120, z / 120, seed_ + 4));
}

float Terrain::Line::distance(Vec2 p) const {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A yard is a line with both ends at its centre, so len2 is 0; skipping the division there
    // leaves a plain circle.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t)) - halfWidth;
}

float Terrain::lineDistance(const std::vector<Line>& lines, float x, float z) {
    float best = kFar;
    for (const Line& l : lines) best = std::min(best, l.distance({x, z}));
    return best;
}

float Terrain::roadDistance(float x, float z) const { return lineDistance(roads_, x, z); }
float Terrain::riverDistance(float x, float z) const { return lineDistance(rivers_, x, z); }
float Terrain::yardDistance(float x, float z) const { return lineDistance(yards_, x, z); }

// Visits just the nodes in each line's grown bounding box and keeps the smaller distance where
// lines overlap. Other nodes keep the value the field came with.
void Terrain::stamp(std::vector<float>& field, const std::vector<Line>& lines, float radius) const {
    for (const Line& l : lines) {
        const float grow = l.halfWidth + radius;
        const auto column = [&](float x) { return static_cast<int>(std::floor((x - originX_) / kCell)); };
        const auto row = [&](float z) { return static_cast<int>(std::floor((z - originZ_) / kCell)); };
        // Clamping to the grid also handles a line wholly outside it: the first index then exceeds
        // the last and the loops don't run.
        const int c0 = std::max(0, column(std::min(l.a.x, l.b.x) - grow));
        const int c1 = std::min(columns_ - 1, column(std::max(l.a.x, l.b.x) + grow) + 1);
        const int r0 = std::max(0, row(std::min(l.a.y, l.b.y) - grow));
        const int r1 = std::min(rows_ - 1, row(std::max(l.a.y, l.b.y) + grow) + 1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                float& d = field[index(c, r)];
                d = std::min(d, l.distance({nodeX(c), nodeZ(r)}));
            }
        }
    }
}

float Terrain::rawHeight(float x, float z, float d, float trackHeight, float flat, float river) const {
    const float base = trackHeight - kGroundBelowRail;
    // Hills are held at zero within 14 of the track and their amplitude grows with distance. With
    // a reach of 200 and d = 100, the amplitude is 5 + 30 * 0.5 = 20, and the ridge, which starts
    // at 144, adds nothing yet.
    float h = base + relief_ * noise(x, z) * (5 + 30 * smoothstep(40, reach_ * 0.8f, d)) * smoothstep(14, 60, d) +
              kEdgeRidge * smoothstep(reach_ * 0.72f, reach_, d);
    if (dunes_ > 0) h += dunes_ * dune(x, z) * smoothstep(16, 70, d);
    // Scales everything above the base, dunes and ridge included, so ground within 4 of a road or
    // yard lies at base height. The valley comes after this and so cuts through levelled ground
    // too.
    h = base + (h - base) * smoothstep(4, kFlatReach, flat);
    // The valley: the ground bends down from its own height to the river bed.
    const float carve = 1 - smoothstep(2, kValleyReach, river);
    // The min keeps ground that is already deeper than the bed from being raised. The bed is 6.5
    // below the base and waterLevel 4.8 below it, which leaves 1.7 of water.
    return h + (std::min(h, base - 6.5f) - h) * carve;
}

void Terrain::survey(float reach) {
    reach_ = reach;
    // The box around the track, plus the reach.
    const std::vector<Vec3>& points = track_.points();
    // If no survey has filled the grid before, it stays empty: height then gives 0, trackDistance
    // gives kFar and covers is false.
    if (points.empty()) return;
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // Snaps the origin to a multiple of the cell size: minX = -33 with a reach of 200 gives -240.
    originX_ = std::floor((minX - reach) / kCell) * kCell;
    originZ_ = std::floor((minZ - reach) / kCell) * kCell;
    // The extra one counts nodes rather than cells. From an origin of -240 to an edge at 257 there
    // are 50 cells, so 51 nodes.
    columns_ = static_cast<int>(std::ceil((maxX + reach - originX_) / kCell)) + 1;
    rows_ = static_cast<int>(std::ceil((maxZ + reach - originZ_) / kCell)) + 1;
    // Has to follow the origin and grid size, which the node lookups depend on.
    const std::vector<int> nearest = nearestTrackPoints(points);
    const size_t count = nearest.size();
    // Roads, yards and rivers shape the ground only near them.
    std::vector<float> flats(count, kFar), rivers(count, kFar);
    // Roads and yards share one field because both level the ground in the same way; the nearer
    // one counts.
    stamp(flats, roads_, kFlatReach);
    stamp(flats, yards_, kFlatReach);
    stamp(rivers, rivers_, kValleyReach);
    heights_.resize(count);
    distances_.resize(count);
    trackHeights_.resize(count);
    // No ground cell reaches a node this far out.
    const float unused = reach + kCell * 1.5f;
    // The diagonal of a cell is about 14.1, so a cell that build draws, with one corner within
    // reach, has no corner beyond reach + 15. Nodes past that take a plain ridge height and skip
    // the noise.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const size_t i = index(c, r);
            const Vec3& p = points[static_cast<size_t>(nearest[i])];
            const float x = nodeX(c), z = nodeZ(r);
            const float d = std::hypot(p.x - x, p.z - z);
            distances_[i] = d;
            trackHeights_[i] = p.y;
            heights_[i] =
                d > unused ? p.y - kGroundBelowRail + kEdgeRidge : rawHeight(x, z, d, p.y, flats[i], rivers[i]);
        }
    }
}

// The nearest-point transform of the grid: each node learns the track point
// nearest to it from its neighbours, in one sweep down the grid and one back
// up, after the nodes around each point have been given that point.
std::vector<int> Terrain::nearestTrackPoints(const std::vector<Vec3>& points) const {
    const size_t count = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    // -1 marks a node no point has reached yet. The box holds all the points, so the sweeps leave
    // none, and survey relies on that when it indexes with the result.
    std::vector<int> nearest(count, -1);
    std::vector<float> best(count, std::numeric_limits<float>::max());
    // Measures the true distance to the offered point instead of adding up steps between nodes, so
    // errors don't build up as points are passed along.
    const auto offer = [&](int c, int r, int point) {
        const Vec3& p = points[static_cast<size_t>(point)];
        const float dx = p.x - nodeX(c), dz = p.z - nodeZ(r);
        const float d2 = dx * dx + dz * dz;
        const size_t i = index(c, r);
        if (d2 < best[i]) {
            best[i] = d2;
            nearest[i] = point;
        }
    };
    for (size_t k = 0; k < points.size(); ++k) {
        const int c0 = static_cast<int>(std::floor((points[k].x - originX_) / kCell));
        const int r0 = static_cast<int>(std::floor((points[k].z - originZ_) / kCell));
        for (int r = std::max(r0, 0); r <= std::min(r0 + 1, rows_ - 1); ++r) {
            for (int c = std::max(c0, 0); c <= std::min(c0 + 1, columns_ - 1); ++c) offer(c, r, static_cast<int>(k));
        }
    }
    const auto take = [&](int c, int r, int fromC, int fromR) {
        if (fromC < 0 || fromC >= columns_ || fromR < 0 || fromR >= rows_) return;
        const int point = nearest[index(fromC, fromR)];
        if (point >= 0) offer(c, r, point);
    };
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            take(c, r, c - 1, r);
            take(c, r, c - 1, r - 1);
            take(c, r, c, r - 1);
            take(c, r, c + 1, r - 1);
        }
        // The pass above can't carry a point leftwards within its row, so this one runs back from
        // the right.
        for (int c = columns_ - 1; c >= 0; --c) take(c, r, c + 1, r);
    }
    for (int r = rows_ - 1; r >= 0; --r) {
        for (int c = columns_ - 1; c >= 0; --c) {
            take(c, r, c + 1, r);
            take(c, r, c + 1, r + 1);
            take(c, r, c, r + 1);
            take(c, r, c - 1, r + 1);
        }
        for (int c = 0; c < columns_; ++c) take(c, r, c - 1, r);
    }
    // Points come closer together than nodes, so a node's nearest point may
    // be nobody's neighbour's: it is found by walking along the line from
    // the one the sweeps brought.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const int from = nearest[index(c, r)];
            for (const int step : {-1, 1}) {
                for (int k = from + step; k >= 0 && static_cast<size_t>(k) < points.size(); k += step) {
                    const int before = nearest[index(c, r)];
                    offer(c, r, k);
                    // Stops at the first point that isn't nearer. This counts on points being
                    // stored in order along each line.
                    if (nearest[index(c, r)] == before) break;
                }
            }
        }
    }
    return nearest;
}

float Terrain::at(const std::vector<float>& grid, float x, float z) const {
    if (grid.empty()) return 0;
    // Stopping just short of the last node keeps c + 1 and r + 1 inside the grid, and points
    // outside read the edge value.
    const float fx = std::clamp((x - originX_) / kCell, 0.0f, static_cast<float>(columns_ - 1) - 0.001f);
    const float fz = std::clamp((z - originZ_) / kCell, 0.0f, static_cast<float>(rows_ - 1) - 0.001f);
    const int c = static_cast<int>(fx), r = static_cast<int>(fz);
    const float tx = fx - static_cast<float>(c), tz = fz - static_cast<float>(r);
    const auto v = [&](int cc, int rr) { return grid[index(cc, rr)]; };
    // The same two triangles the ground mesh is made of.
    if (tx + tz <= 1) return v(c, r) + (v(c + 1, r) - v(c, r)) * tx + (v(c, r + 1) - v(c, r)) * tz;
    // Works from the far corner of the second triangle. With heights 0, 0, 0 and 10 at that
    // corner, tx = tz = 0.75 gives 5, as on the mesh; a bilinear blend would give 5.625.
    return v(c + 1, r + 1) + (v(c, r + 1) - v(c + 1, r + 1)) * (1 - tx) + (v(c + 1, r) - v(c + 1, r + 1)) * (1 - tz);
}

float Terrain::height(float x, float z) const { return at(heights_, x, z); }
// Before the survey the answer must be far away, since the 0 that at returns would mean on the
// track.
float Terrain::trackDistance(float x, float z) const { return distances_.empty() ? kFar : at(distances_, x, z); }

bool Terrain::covers(float x, float z) const {
    // Beyond the grid the fields would read as they are at its edge.
    const bool inside = x >= originX_ && z >= originZ_ && x <= nodeX(columns_ - 1) && z <= nodeZ(rows_ - 1);
    return inside && trackDistance(x, z) < reach_;
}

float Terrain::waterLevel(float x, float z) const { return at(trackHeights_, x, z) - kGroundBelowRail - 4.8f; }

void Terrain::build(ChunkGrid& grid, const ThemeLook& look) const {
    for (int r = 0; r + 1 < rows_; ++r) {
        for (int c = 0; c + 1 < columns_; ++c) {
            const float d = std::min({distances_[index(c, r)], distances_[index(c + 1, r)], distances_[index(c, r + 1)],
                                      distances_[index(c + 1, r + 1)]});
            if (d > reach_) continue;
            const auto corner = [&](int cc, int rr) { return Vec3(nodeX(cc), heights_[index(cc, rr)], nodeZ(rr)); };
            const Vec3 a = corner(c, r), b = corner(c + 1, r), e = corner(c, r + 1), f = corner(c + 1, r + 1);
            const Vec3 centre = (a + f) * 0.5f;
            ShapeBuilder& out = grid.at(centre);
            // Broad patches of the grass colours, with a little grain per cell.
            const float n = valueNoise(centre.x / 90, centre.z / 90, seed_ + 7);
            // Needs at least one grass colour, as size() - 1 would wrap on an empty list. With
            // three colours, n = 0.7 gives 1.4: the second colour, mixed 40% towards the third.
            const float scaled = n * static_cast<float>(look.grass.size() - 1);
            const size_t pick = std::min(look.grass.size() - 1, static_cast<size_t>(scaled));
            Color ground = mix(look.grass[pick], look.grass[std::min(pick + 1, look.grass.size() - 1)],
                               scaled - static_cast<float>(pick));
            const float grain = 0.96f + 0.08f * lattice(c, r, seed_ + 9);
            ground = {ground.r * grain, ground.g * grain, ground.b * grain, 1};
            // Height change across the steeper diagonal over the cell's side. A drop of 5 gives
            // 0.5, which is mostly hill colour and no rock yet.
            const float steep = std::max({std::abs(a.y - f.y), std::abs(b.y - e.y)}) / kCell;
            ground = mix(ground, look.hills, smoothstep(0.25f, 0.6f, steep) * 0.7f);
            ground = mix(ground, look.rock, smoothstep(0.7f, 1.2f, steep));
            const float below = height(centre.x, centre.z) - (waterLevel(centre.x, centre.z) + 0.5f);
            ground = mix(look.rock, ground, smoothstep(0, 3, below));
            out.setColor(ground);
            // The split from b to e is the one at() interpolates over; change both together, or
            // height() will no longer match the drawn ground.
            out.triangle(a, b, e, {0, 1, 0});
            out.triangle(b, f, e, {0, 1, 0});
        }
    }
}

void Terrain::buildWater(ShapeBuilder& b, const ThemeLook& look) const {
    b.setColor(look.water);
    for (const Line& river : rivers_) {
        // The two ends of a river must differ, or there is no direction to normalize.
        const Vec2 along = glm::normalize(river.b - river.a);
        const Vec2 across(-along.y, along.x);
        // One level, read at the midpoint, keeps the whole surface flat even if the track height
        // varies along it.
        const float level = waterLevel((river.a.x + river.b.x) / 2, (river.a.y + river.b.y) / 2);
        // Extends the water under the banks: 30 out from the river's edge, the valley has lowered
        // base-level ground by only about 0.3, well above the water.
        const float w = river.halfWidth + 30;
        const auto p = [&](Vec2 q) { return Vec3(q.x, level, q.y); };
        b.quad(p(river.a - across * w), p(river.a + across * w), p(river.b + across * w), p(river.b - across * w),
               {0, 1, 0});
    }
}

}  // namespace railhop::content
