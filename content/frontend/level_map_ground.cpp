/*
 * Paints the whole level map as flat coloured triangles in one mesh: five themed stretches of
 * ground with their scenery, then the railway over them. buildLevelMapGround turns the station
 * points into a smooth path, wraps it in a Route for distance tests, and passes one Flat and one
 * Dice through the region painters from west to east. The vertices share one z, so the order in
 * which shapes are added decides what covers what. The Dice is shared too: an extra draw in an
 * early region shifts the scenery after it.
 */
#include "content/frontend/level_map_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "content/world/dice.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec2;

// With 50 stations the last stands at 49 * 3.3 = 161.7, inside kMapEast at 215. Another spacing
// also moves the stations against the region borders, which are fixed numbers in
// buildLevelMapGround.
constexpr float kStationSpacing = 3.3f;

// Splits 0xRRGGBB into channels from 0 to 1 with full opacity: 0x5a3d2b gives 90/255, 61/255 and
// 43/255, about 0.35, 0.24 and 0.17.
constexpr Color hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
            static_cast<float>(rgb & 255) / 255, 1};
}

// Flat shapes in one mesh at one depth; a shape added later covers the
// ones under it, as paint does.
class Flat {
public:
    // Keeps a reference, so the mesh must outlive this object.
    Flat(engine::Mesh& mesh, float z) : mesh_(mesh), z_(z) {}

    // The other shapes all come down to this call. It writes three new vertices per triangle
    // instead of sharing them, so neighbours can differ in colour at a common corner.
    void triangle(Vec2 a, Vec2 b, Vec2 c, const Color& colour) {
        // Wound to face the camera, or it would be culled as a back face.
        const Vec2 ab = b - a, ac = c - a;
        // A positive cross product means counter-clockwise with x to the right and y up. For
        // (0,0), (1,0), (0,1) it is 1, so b and c trade places. Callers may thus give corners in
        // either direction.
        if (ab.x * ac.y - ab.y * ac.x > 0) std::swap(b, c);
        for (Vec2 p : {a, b, c}) {
            mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.positions.size()));
            mesh_.positions.emplace_back(p.x, p.y, z_);
            mesh_.normals.emplace_back(0, 0, -1);
            mesh_.colors.push_back(colour);
        }
    }
    // Corners go round the outline in order, and the cut runs from a to c.
    void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, const Color& colour) {
        triangle(a, b, c, colour);
        triangle(a, c, d, colour);
    }
    void rect(Vec2 min, Vec2 max, const Color& colour) {
        quad(min, {max.x, min.y}, max, {min.x, max.y}, colour);
    }
    // A fan from the middle: for shapes that every corner sees from there.
    void polygon(const std::vector<Vec2>& points, const Color& colour) {
        // The mean of the corners has to see each of them. The night island's tip has a dent at
        // (-12, 0), but its mean is near (-23.9, 0.5), from where the fan still works.
        Vec2 middle(0);
        for (Vec2 p : points) middle += p;
        middle /= static_cast<float>(points.size());
        for (size_t i = 0; i < points.size(); ++i) triangle(middle, points[i], points[(i + 1) % points.size()], colour);
    }
    // The default 18 segments are 20 degrees apart and cost 18 triangles, or 54 vertices.
    void ellipse(Vec2 centre, Vec2 radius, const Color& colour, int segments = 18) {
        std::vector<Vec2> rim;
        for (int i = 0; i < segments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            rim.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
        }
        polygon(rim, colour);
    }
    void circle(Vec2 centre, float radius, const Color& colour, int segments = 14) {
        ellipse(centre, {radius, radius}, colour, segments);
    }
    void line(Vec2 a, Vec2 b, float width, const Color& colour) {
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Coincident ends draw nothing; going on would divide by zero.
        if (length <= 0) return;
        // Half the width, turned to the left of the direction from a to b: from (0,0) to (2,0)
        // with width 0.1 it is (0, 0.05), so the quad spans y from -0.05 to 0.05.
        const Vec2 side = Vec2(-d.y, d.x) / length * (width / 2);
        quad(a - side, b - side, b + side, a + side, colour);
    }
    // A band along a path, `offset` to its left (negative: right).
    void band(const std::vector<Vec2>& path, float halfWidth, const Color& colour, float offset = 0) {
        // Neighbouring quads use the same side vector at the point they share, which keeps gaps
        // out of the bends. The test adds to i because size() - 1 would wrap round for an empty
        // path.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec2 s0 = sideAt(path, i), s1 = sideAt(path, i + 1);
            quad(path[i] + s0 * (offset - halfWidth), path[i + 1] + s1 * (offset - halfWidth),
                 path[i + 1] + s1 * (offset + halfWidth), path[i] + s0 * (offset + halfWidth), colour);
        }
    }
    // Unit vector to the left of the path, from the direction between the point's two neighbours;
    // at an end the point itself stands in for the missing one. The path must not be empty. If the
    // neighbours coincide the result is straight up.
    static Vec2 sideAt(const std::vector<Vec2>& path, size_t i) {
        const Vec2 d = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        return length > 0 ? Vec2(-d.y, d.x) / length : Vec2(0, 1);
    }

private:
    engine::Mesh& mesh_;
    float z_;
};

// Runs from p1 at t = 0 to p2 at t = 1, while p0 and p3 shape just the slopes there. At t = 1 the
// terms in p0, p1 and p3 cancel and leave 0.5 * 2 * p2, so the line passes through the stations
// themselves.
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The railway's centreline: in from the west edge, through every station,
// out at the east edge.
std::vector<Vec2> railway(const std::vector<Vec2>& stations) {
    // Needs at least one station, as front() and back() are read unchecked. The path starts at x =
    // -45 - 4 = -49 and ends at 215 + 4 = 219, beyond the ground on both sides.
    std::vector<Vec2> through{{kMapWest - 4, stations.front().y - 2}, {stations.front().x - 14, stations.front().y - 1.5f},
                              {stations.front().x - 6, stations.front().y - 0.6f}};
    through.insert(through.end(), stations.begin(), stations.end());
    through.push_back({stations.back().x + 8, stations.back().y + 1});
    through.push_back({kMapEast + 4, stations.back().y + 2});
    std::vector<Vec2> path;
    for (size_t i = 0; i + 1 < through.size(); ++i) {
        const Vec2 p0 = through[i > 0 ? i - 1 : 0], p3 = through[std::min(i + 2, through.size() - 1)];
        // About one path point per 0.2 units: a stretch 3.3 long gives 16 steps. The floor of 4
        // also keeps the division below away from zero.
        const int steps = std::max(4, static_cast<int>(glm::distance(through[i], through[i + 1]) / 0.2f));
        for (int s = 0; s < steps; ++s) {
            // s stops short of steps, so a stretch leaves out its end point. The next stretch adds
            // it as its start, and the push after the loops adds the very last one.
            path.push_back(catmullRom(p0, through[i], through[i + 1], p3, static_cast<float>(s) / steps));
        }
    }
    path.push_back(through.back());
    return path;
}

// Scenery keeps off the line and its stations.
class Route {
public:
    // Holds a reference, so the path must live as long as the Route.
    explicit Route(const std::vector<Vec2>& path) : path_(path) {}
    // Measures to the path's points, not to the segments between them, which is close enough
    // because railway puts them about 0.2 apart. The test in x alone comes first and spares
    // far-off points the square root.
    bool clear(Vec2 p, float margin) const {
        for (Vec2 q : path_) {
            if (std::abs(q.x - p.x) < margin && glm::distance(p, q) < margin) return false;
        }
        return true;
    }

private:
    const std::vector<Vec2>& path_;
};

// Where scenery goes: `count` places in the box that keep `margin` off the line.
template <typename Draw>
void scatter(Dice& dice, const Route& route, Vec2 min, Vec2 max, int count, float margin, Draw draw) {
    // Six tries per wanted place, then it gives up: a crowded box gets fewer than count instead of
    // looping for ever. 60 trees allow at most 360 tries.
    for (int tries = 0, placed = 0; placed < count && tries < count * 6; ++tries) {
        const Vec2 p{dice.in(min.x, max.x), dice.in(min.y, max.y)};
        // A rejected place has still used its two draws, so moving the line or changing a margin
        // alters later scenery too.
        if (!route.clear(p, margin)) continue;
        draw(p);
        ++placed;
    }
}

// A region's ground, from its wavy west edge to the east end of the map:
// each region paints over the one before it from its edge on.
void ground(Flat& f, float west, const Color& colour) {
    // From y = 11 down to -9 in steps of 0.5 there are 41 points and 40 strips. The sines move the
    // edge by at most 1.1 + 0.5 = 1.6 either way, and west in the phase gives the regions
    // different waves.
    std::vector<Vec2> edge;
    for (float y = kMapNorth; y >= kMapSouth; y -= 0.5f) {
        edge.emplace_back(west + 1.1f * std::sin(y * 0.8f + west) + 0.5f * std::sin(y * 2.3f), y);
    }
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        f.quad(edge[i], {kMapEast, edge[i].y}, {kMapEast, edge[i + 1].y}, edge[i + 1], colour);
    }
}

// The trunk goes first so that the crown hides its top; the lighter spot goes last.
void roundTree(Flat& f, Vec2 at, float size, const Color& leaves, const Color& light, const Color& trunk) {
    f.rect(at + Vec2(-0.07f, -0.45f) * size, at + Vec2(0.07f, 0) * size, trunk);
    f.circle(at + Vec2(0, 0.1f) * size, 0.42f * size, leaves);
    f.circle(at + Vec2(-0.1f, 0.22f) * size, 0.22f * size, light);
}

void pine(Flat& f, Vec2 at, float size, const Color& needles, const Color& snow) {
    f.rect(at + Vec2(-0.06f, -0.55f) * size, at + Vec2(0.06f, -0.3f) * size, hex(0x5a3d2b));
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers start at -0.35, -0.07 and 0.21 and rise 0.45, so a tier overlaps the one below it
        // by 0.17.
        const float base = -0.35f + 0.28f * static_cast<float>(tier), half = 0.42f - 0.1f * static_cast<float>(tier);
        f.triangle(at + Vec2(-half, base) * size, at + Vec2(half, base) * size, at + Vec2(0, base + 0.45f) * size,
                   needles);
    }
    f.triangle(at + Vec2(-0.1f, 0.36f) * size, at + Vec2(0.1f, 0.36f) * size, at + Vec2(0, 0.5f) * size, snow);
}

// The roof starts at 0.22, just under the wall's top at 0.25, so no gap shows between them.
void house(Flat& f, Vec2 at, float size, const Color& wall, const Color& roof, const Color& window) {
    f.rect(at + Vec2(-0.45f, -0.3f) * size, at + Vec2(0.45f, 0.25f) * size, wall);
    f.triangle(at + Vec2(-0.58f, 0.22f) * size, at + Vec2(0.58f, 0.22f) * size, at + Vec2(0, 0.62f) * size, roof);
    f.rect(at + Vec2(-0.3f, -0.08f) * size, at + Vec2(-0.1f, 0.1f) * size, window);
    f.rect(at + Vec2(0.1f, -0.08f) * size, at + Vec2(0.3f, 0.1f) * size, window);
}

// A shore: the sea beyond a wavy line at `level`, north or south of it.
void sea(Flat& f, float west, float east, float level, bool north, const Color& sand, const Color& water) {
    const float edge = north ? kMapNorth + 1 : kMapSouth - 1;
    // Turns the beach towards the land: down on a northern shore, up on a southern one.
    const float sign = north ? 1.0f : -1.0f;
    for (float x = west; x < east; x += 0.5f) {
        const auto shore = [&](float at) { return level + 0.45f * std::sin(at * 0.37f) + 0.25f * std::sin(at * 1.3f); };
        const float a = shore(x), b = shore(x + 0.5f);
        // Sand fills the strip from 0.3 inland outwards, then water covers it from the shore on,
        // which leaves a beach 0.3 deep.
        f.quad({x, a - 0.3f * sign}, {x + 0.5f, b - 0.3f * sign}, {x + 0.5f, edge}, {x, edge}, sand);
        f.quad({x, a}, {x + 0.5f, b}, {x + 0.5f, edge}, {x, edge}, water);
    }
}

// Tests neither the route nor the shore, so the caller's box alone keeps the dashes on the water.
void ripples(Flat& f, Dice& dice, Vec2 min, Vec2 max, int count, const Color& colour) {
    for (int i = 0; i < count; ++i) {
        const Vec2 p{dice.in(min.x, max.x), dice.in(min.y, max.y)};
        f.line(p, p + Vec2(dice.in(0.3f, 0.7f), 0), 0.07f, colour);
    }
}

void nightIsland(Flat& f, Dice& dice, const Route& route, float west, float east) {
    const Color water = hex(0x15305a), beach = hex(0x6e6448), sparkle = hex(0x2d5792);
    // Starts two units early because the wavy edge can lie 1.6 further east: -47 + 1.6 is still
    // west of kMapWest at -45.
    ground(f, west - 2, hex(0x28492f));
    // Runs 3 past east; the desert's ground, painted next, covers the surplus.
    sea(f, west - 2, east + 3, 4.6f, true, beach, water);
    sea(f, west - 2, east + 3, -3.6f, false, beach, water);
    // The island's west tip and the sea beyond it.
    f.polygon({{west - 2, kMapNorth}, {-9, kMapNorth}, {-10, 3}, {-12, 0}, {-10, -3}, {-9, kMapSouth},
               {west - 2, kMapSouth}, {west - 2, 0}},
              water);
    ripples(f, dice, {west, 5.2f}, {east, kMapNorth}, 60, sparkle);
    ripples(f, dice, {west, kMapSouth}, {east, -4.2f}, 50, sparkle);
    ripples(f, dice, {west, -3}, {-12, 3}, 10, sparkle);
    // The moon and its light on the water.
    const Vec2 moon{24, 5.6f};
    // Largest first: two halos, the disc, then its spots. The other way round the halos would hide
    // the rest.
    f.circle(moon, 1.35f, hex(0x1d3b68), 24);
    f.circle(moon, 1.0f, hex(0x284a7d), 24);
    f.circle(moon, 0.68f, hex(0xeef1fb), 24);
    f.circle(moon + Vec2(-0.22f, 0.16f), 0.14f, hex(0xd4dbee));
    f.circle(moon + Vec2(0.25f, -0.2f), 0.1f, hex(0xd4dbee));
    // A lighthouse on the point, its beam out to sea.
    const Vec2 light{-1.5f, 4.2f};
    // The beam goes before the tower and the lamp, which then cover its narrow end.
    f.triangle(light + Vec2(0, 1.1f), light + Vec2(-6, 2.4f), light + Vec2(-6, 0.2f), hex(0x3d5a7e));
    f.rect(light + Vec2(-0.32f, -0.5f), light + Vec2(0.32f, 1.0f), hex(0xe9e4da));
    f.rect(light + Vec2(-0.32f, 0.1f), light + Vec2(0.32f, 0.4f), hex(0xc8402f));
    f.circle(light + Vec2(0, 1.12f), 0.26f, hex(0xffe08a));
    scatter(dice, route, {-9, -3.2f}, {east, 4.2f}, 60, 1.3f, [&](Vec2 p) {
        roundTree(f, p, dice.in(0.8f, 1.2f), hex(0x1c3b27), hex(0x2d5c3b), hex(0x3b2c22));
    });
    // Painted after the trees, so a house covers a tree it lands on; scatter tests the line but
    // not earlier scenery.
    scatter(dice, route, {-8, -3.0f}, {east - 2, 3.8f}, 12, 1.6f, [&](Vec2 p) {
        house(f, p, dice.in(1.0f, 1.2f), hex(0x444a61), hex(0x6e3c3c), hex(0xffd27a));
    });
}

// The darker ellipse goes first, shifted right and down, and shows as shade where the light one
// leaves it uncovered.
void dune(Flat& f, Vec2 at, float size) {
    f.ellipse(at + Vec2(0.25f, -0.2f) * size, Vec2(2.1f, 0.7f) * size, hex(0xc79f62), 20);
    f.ellipse(at, Vec2(2.0f, 0.62f) * size, hex(0xe9cf98), 20);
}

void mesa(Flat& f, Vec2 at, float size) {
    f.polygon({at + Vec2(-2.1f, 0) * size, at + Vec2(2.1f, 0) * size, at + Vec2(1.4f, 1.5f) * size,
               at + Vec2(-1.4f, 1.5f) * size},
              hex(0xb3724a));
    f.rect(at + Vec2(-1.4f, 1.3f) * size, at + Vec2(1.4f, 1.5f) * size, hex(0xd08f5c));
    // Half widths of about 1.60 and 1.40 stay inside the slope, which is 1.89 and 1.68 wide to a
    // side at these heights.
    for (float y : {0.45f, 0.9f}) f.rect(at + Vec2(-1.8f + y * 0.45f, y) * size, at + Vec2(1.8f - y * 0.45f, y + 0.08f) * size, hex(0x985f3e));
    f.polygon({at + Vec2(0.6f, 0) * size, at + Vec2(2.1f, 0) * size, at + Vec2(1.4f, 1.3f) * size,
               at + Vec2(0.9f, 1.3f) * size},
              hex(0x9a5f3d));
}

void cactus(Flat& f, Vec2 at, float size) {
    const Color green = hex(0x5a8b3a);
    f.rect(at + Vec2(-0.09f, -0.4f) * size, at + Vec2(0.09f, 0.4f) * size, green);
    f.rect(at + Vec2(-0.32f, -0.05f) * size, at + Vec2(-0.09f, 0.07f) * size, green);
    f.rect(at + Vec2(-0.32f, -0.05f) * size, at + Vec2(-0.2f, 0.25f) * size, green);
    f.rect(at + Vec2(0.09f, 0.08f) * size, at + Vec2(0.3f, 0.18f) * size, green);
    f.rect(at + Vec2(0.2f, 0.08f) * size, at + Vec2(0.3f, 0.34f) * size, green);
}

void palm(Flat& f, Vec2 at, float size) {
    f.line(at + Vec2(0, -0.5f) * size, at + Vec2(0.12f, 0.35f) * size, 0.12f * size, hex(0x8a6038));
    const Vec2 top = at + Vec2(0.12f, 0.35f) * size;
    for (float a : {0.3f, 1.4f, 2.5f, 3.6f, 4.9f}) {
        // The factor 0.6 flattens the ring of leaves. The third corner lies half a radian further
        // round at a shorter reach, which gives the leaf its width.
        const Vec2 tip = top + Vec2(std::cos(a), std::sin(a) * 0.6f) * (0.55f * size);
        f.triangle(top, tip, top + Vec2(std::cos(a + 0.5f), std::sin(a + 0.5f) * 0.6f) * (0.3f * size), hex(0x4b9a3b));
    }
}

// Landmarks stand at fixed offsets from west or east: with 30 and 64 the oasis is at x = 57. They
// are not tested against the route, so a change to the line means looking at them again.
void desert(Flat& f, Dice& dice, const Route& route, float west, float east) {
    ground(f, west, hex(0xdcb97a));
    scatter(dice, route, {west + 2, kMapSouth + 1}, {east, kMapNorth - 1}, 16, 2.4f,
            [&](Vec2 p) { dune(f, p, dice.in(0.7f, 1.2f)); });
    for (Vec2 p : {Vec2(west + 6, 4.2f), Vec2(west + 21, -5.6f), Vec2(east - 5, 4.6f)}) mesa(f, p, 1.1f);
    // Two pyramids to the north.
    for (Vec2 p : {Vec2(west + 13, 4.3f), Vec2(west + 16.5f, 4.8f)}) {
        f.triangle(p + Vec2(-2, 0), p + Vec2(2, 0), p + Vec2(0, 2.3f), hex(0xd2a866));
        f.triangle(p + Vec2(0, 0), p + Vec2(2, 0), p + Vec2(0, 2.3f), hex(0xae8550));
    }
    // The oasis.
    const Vec2 oasis{west + 27, -4.4f};
    f.ellipse(oasis, {2.3f, 1.1f}, hex(0x8fbd58), 24);
    f.ellipse(oasis, {1.8f, 0.75f}, hex(0x3d8fc4), 24);
    f.line(oasis + Vec2(-1, 0.1f), oasis + Vec2(-0.4f, 0.1f), 0.07f, hex(0x8cc6ea));
    for (Vec2 d : {Vec2(-2.2f, 0.8f), Vec2(2.0f, 1.0f), Vec2(0.4f, 1.4f)}) palm(f, oasis + d, 1.1f);
    scatter(dice, route, {west + 1, kMapSouth + 1}, {east, kMapNorth - 1}, 22, 1.2f,
            [&](Vec2 p) { cactus(f, p, dice.in(0.9f, 1.4f)); });
}

void mountain(Flat& f, Vec2 at, float size) {
    const Vec2 top = at + Vec2(0, 3.2f) * size;
    f.triangle(at + Vec2(-2.6f, 0) * size, at + Vec2(2.6f, 0) * size, top, hex(0x8797ad));
    f.triangle(at, at + Vec2(2.6f, 0) * size, top, hex(0x6e819c));
    // The cap's outer corners rest on the flanks: at height 2.1 the half width is 2.6 * (1 - 2.1 /
    // 3.2), about 0.89. The two corners between them make the jagged edge.
    f.polygon({top, at + Vec2(-0.9f, 2.1f) * size, at + Vec2(-0.35f, 2.35f) * size, at + Vec2(0.2f, 2.0f) * size,
               at + Vec2(0.88f, 2.1f) * size},
              hex(0xf7f9fc));
}

void snow(Flat& f, Dice& dice, const Route& route, float west, float east) {
    ground(f, west, hex(0xeef3f8));
    scatter(dice, route, {west + 1, kMapSouth}, {east, kMapNorth}, 18, 1.8f,
            [&](Vec2 p) { f.ellipse(p, {dice.in(1.2f, 2.4f), dice.in(0.35f, 0.6f)}, hex(0xdce5ef), 16); });
    // Mountains along both edges, where the line leaves room.
    for (float x = west + 3; x < east; x += dice.in(4.5f, 6.5f)) {
        const Vec2 foot{x, dice.in(4.0f, 4.8f)};
        if (route.clear(foot + Vec2(0, 0.8f), 2.2f)) mountain(f, foot, dice.in(0.8f, 1.1f));
    }
    // No route test: with the foot at -6.0 and size 1.0 a peak reaches -6.0 + 3.2 = -2.8, still
    // below the lowest station levelMarkerPlaces can give, 0.9 - 1.9 - 0.6 = -1.6.
    for (float x = west + 5; x < east - 2; x += dice.in(5.5f, 8)) mountain(f, {x, dice.in(-6.6f, -6.0f)}, dice.in(0.8f, 1.0f));
    // A frozen lake.
    const Vec2 lake{west + 18, -4.6f};
    f.ellipse(lake, {2.6f, 1.0f}, hex(0xa8c5de), 24);
    f.ellipse(lake, {2.35f, 0.82f}, hex(0xc7def0), 24);
    f.line(lake + Vec2(-1.2f, 0.2f), lake + Vec2(0.2f, -0.3f), 0.05f, hex(0xf2f8fc));
    f.line(lake + Vec2(0.2f, -0.3f), lake + Vec2(1.3f, 0.25f), 0.05f, hex(0xf2f8fc));
    scatter(dice, route, {west + 1, -7}, {east, 6.2f}, 60, 1.3f,
            [&](Vec2 p) { pine(f, p, dice.in(0.9f, 1.4f), hex(0x2e5242), hex(0xf4f7fb)); });
    scatter(dice, route, {west + 4, -5}, {east - 3, 5}, 4, 1.8f,
            [&](Vec2 p) { house(f, p, 1.1f, hex(0x8b5a3c), hex(0xf2f5f9), hex(0xffd68a)); });
}

void building(Flat& f, Vec2 base, Vec2 size, const Color& wall, Dice& dice) {
    f.rect(base, base + size, wall);
    f.rect(base + Vec2(0, size.y - 0.12f), base + size, {wall.r * 0.75f, wall.g * 0.75f, wall.b * 0.75f, 1});
    // Rows stop 0.3 below the top so that a pane 0.2 high ends under it. A wall 1.1 high has rows
    // at 0.25 and 0.63; the next, at 1.01, is past the limit of 0.8.
    for (float y = base.y + 0.25f; y < base.y + size.y - 0.3f; y += 0.38f) {
        for (float x = base.x + 0.16f; x < base.x + size.x - 0.2f; x += 0.32f) {
            const Color light = dice.chance(0.35f) ? hex(0xffe6a0) : hex(0x56677c);
            f.rect({x, y}, {x + 0.16f, y + 0.2f}, light);
        }
    }
}

void road(Flat& f, Dice& dice, float west, float east, float y) {
    // Reaches 2 past east, where the next region's ground covers the end.
    f.rect({west - 1, y - 0.5f}, {east + 2, y + 0.5f}, hex(0x4f535b));
    for (float x = west; x < east + 2; x += 1.2f) f.rect({x, y - 0.04f}, {x + 0.6f, y + 0.04f}, hex(0xe8e8e0));
    const Color paint[] = {hex(0xd8473a), hex(0xf0c23a), hex(0x3f7fd0), hex(0xf2f2f2)};
    for (float x = west + dice.in(0, 3); x < east; x += dice.in(2.5f, 5)) {
        const float lane = dice.chance(0.5f) ? 0.25f : -0.25f;
        // Truncation turns the draw into an index from 0 to 3; the bound of 3.99 keeps index 4
        // out.
        f.rect({x, y + lane - 0.14f}, {x + 0.55f, y + lane + 0.14f}, paint[static_cast<int>(dice.in(0, 3.99f))]);
    }
}

void city(Flat& f, Dice& dice, const Route& route, float west, float east) {
    ground(f, west, hex(0x858a93));
    // Roads go down before the buildings, so a northern block more than 1.8 high, standing at 3.9,
    // covers part of the road at 6.2.
    road(f, dice, west, east, -4.8f);
    road(f, dice, west, east, 6.2f);
    const Color walls[] = {hex(0xc7c0ae), hex(0x9eb2c7), hex(0xd6a677), hex(0x8fa3a8), hex(0xb9a8c9)};
    // Rows of buildings standing on the north and south side of the line, where it leaves room.
    for (float base : {3.9f, -4.2f}) {
        for (float x = west + 1; x < east - 1; x += dice.in(1.3f, 1.9f)) {
            const float width = dice.in(1.0f, 1.5f);
            const float height = base > 0 ? dice.in(1.6f, 3.4f) : dice.in(1.1f, 2.0f);
            // The line may pass near the foot or near the roof, so both are tested at the
            // building's middle. Width and height are drawn first because the tests need them.
            if (!route.clear({x + width / 2, base + 0.3f}, 1.3f) || !route.clear({x + width / 2, base + height}, 1.3f))
                continue;
            building(f, {x, base}, {width, height}, walls[static_cast<int>(dice.in(0, 4.99f))], dice);
        }
    }
    // A park with a pond, south of the line.
    const Vec2 park{west + 16, -4.3f};
    f.rect(park, park + Vec2(6, 2.0f), hex(0x5f9b4b));
    f.ellipse(park + Vec2(3, 0.9f), {1.1f, 0.5f}, hex(0x4a96c8), 20);
    for (Vec2 d : {Vec2(0.8f, 0.7f), Vec2(5.2f, 0.7f), Vec2(1.4f, 1.5f), Vec2(4.6f, 1.5f)}) {
        roundTree(f, park + d, 0.9f, hex(0x3f8a3b), hex(0x5aa64c), hex(0x6b4a30));
    }
    scatter(dice, route, {west + 1, -4.4f}, {east, 5.2f}, 16, 1.4f,
            [&](Vec2 p) { roundTree(f, p, 0.8f, hex(0x3f8a3b), hex(0x5aa64c), hex(0x6b4a30)); });
}

void field(Flat& f, Vec2 min, Vec2 max, const Color& a, const Color& b) {
    f.rect(min - Vec2(0.08f), max + Vec2(0.08f), hex(0x6f9e45));
    f.rect(min, max, a);
    // The last stripe can pass the field's top by less than 0.16 - 0.1 = 0.06, which stays within
    // the 0.08 border.
    for (float y = min.y + 0.2f; y < max.y - 0.1f; y += 0.4f) f.rect({min.x, y}, {max.x, y + 0.16f}, b);
}

void windmill(Flat& f, Vec2 at) {
    f.polygon({at + Vec2(-0.5f, 0), at + Vec2(0.5f, 0), at + Vec2(0.3f, 1.8f), at + Vec2(-0.3f, 1.8f)}, hex(0xeee6d2));
    f.triangle(at + Vec2(-0.42f, 1.75f), at + Vec2(0.42f, 1.75f), at + Vec2(0, 2.3f), hex(0xb4553f));
    const Vec2 hub = at + Vec2(0, 1.8f);
    // A thin pole over the sail's full length, then a wider cloth from 35 percent outwards. The
    // hub's disc goes last and hides where the poles meet.
    for (Vec2 d : {Vec2(1.2f, 1.0f), Vec2(-1.0f, 1.2f), Vec2(-1.2f, -1.0f), Vec2(1.0f, -1.2f)}) {
        f.line(hub, hub + d, 0.1f, hex(0x7d5b3e));
        f.line(hub + d * 0.35f, hub + d, 0.28f, hex(0xf3efe4));
    }
    f.circle(hub, 0.12f, hex(0x5a4030));
}

void village(Flat& f, Dice& dice, const Route& route, float west, float east) {
    ground(f, west, hex(0x88cb60));
    scatter(dice, route, {west + 2, kMapSouth}, {east, kMapNorth}, 14, 2.6f,
            [&](Vec2 p) { f.ellipse(p, {dice.in(2.0f, 3.4f), dice.in(1.0f, 1.6f)}, hex(0x9bd771), 24); });
    const Color crops[][2] = {{hex(0xe9d163), hex(0xd6ba4b)}, {hex(0xba8c56), hex(0xa67844)}, {hex(0x66b34c), hex(0x57a23f)}};
    int crop = 0;
    for (float x = west + 3; x < east - 4; x += dice.in(4.2f, 6.0f)) {
        for (float y : {4.6f, -6.6f}) {
            const Vec2 min{x, y + dice.in(0, 0.8f)};
            const Vec2 max = min + Vec2(dice.in(2.4f, 3.6f), dice.in(1.6f, 2.2f));
            if (!route.clear((min + max) * 0.5f, 2.3f)) continue;
            field(f, min, max, crops[crop % 3][0], crops[crop % 3][1]);
            // Counts placed fields, not tries, so the three crops follow in turn even where the
            // line leaves one out.
            ++crop;
        }
    }
    // A river from north to south, which the line crosses on a bridge.
    std::vector<Vec2> river;
    // Starts one unit north of the map and runs on past its south edge, so the ends do not show.
    // With west = 132 it swings 1.6 to either side of x = 148.
    for (float y = kMapNorth + 1; y >= kMapSouth - 1; y -= 0.4f) river.emplace_back(west + 16 + 1.6f * std::sin(y * 0.45f), y);
    f.band(river, 0.85f, hex(0x9bd6f0));
    f.band(river, 0.65f, hex(0x4aa3dc));
    windmill(f, {east - 25, 5.2f});
    scatter(dice, route, {west + 2, -6}, {east, 6}, 12, 1.6f,
            [&](Vec2 p) { house(f, p, dice.in(1.0f, 1.3f), hex(0xf3e6c8), hex(0xc9523c), hex(0x8fc8e8)); });
    scatter(dice, route, {west + 1, kMapSouth + 1}, {east, kMapNorth - 1}, 70, 1.3f, [&](Vec2 p) {
        roundTree(f, p, dice.in(0.8f, 1.2f), hex(0x3f913c), hex(0x5cae4e), hex(0x7a5532));
    });
    scatter(dice, route, {west + 1, kMapSouth + 1}, {east, kMapNorth - 1}, 90, 0.9f, [&](Vec2 p) {
        const Color petals[] = {hex(0xfff1f0), hex(0xffd84a), hex(0xf07aa0)};
        f.circle(p, 0.07f, petals[static_cast<int>(dice.in(0, 2.99f))], 6);
    });
}

// Ballast, sleepers and two rails.
void rails(Flat& f, const std::vector<Vec2>& path) {
    f.band(path, 0.5f, hex(0x5d574f));
    f.band(path, 0.4f, hex(0x8d867a));
    float along = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        along += glm::distance(path[i - 1], path[i]);
        // Sleepers stand on path points, so the gap is rounded up to the next one: with points
        // 0.206 apart, 0.206 is too short and 0.412 is enough, which puts a sleeper on every
        // second point.
        if (along < 0.34f) continue;
        along = 0;
        const Vec2 side = Flat::sideAt(path, i);
        f.line(path[i] - side * 0.36f, path[i] + side * 0.36f, 0.13f, hex(0x6a4830));
    }
    for (float offset : {-0.2f, 0.2f}) f.band(path, 0.035f, hex(0xdfe3ea), offset);
}

}  // namespace

// Level n is at index n - 1 with x = 3.3 * (n - 1), so level 1 stands at about (0, 1.40). Heights
// stay between -1.6 and 3.4. The level selection scene reads this list for its 50 levels, so both
// counts must change together.
std::vector<Vec2> levelMarkerPlaces() {
    std::vector<Vec2> places;
    for (int i = 0; i < 50; ++i) {
        const float k = static_cast<float>(i);
        places.emplace_back(kStationSpacing * k, 0.9f + 1.9f * std::sin(0.78f * k) + 0.6f * std::sin(0.23f * k + 1));
    }
    return places;
}

engine::GameObject& buildLevelMapGround(engine::Scene& scene, engine::Transform* parent,
                                        const std::vector<Vec2>& stations, float z) {
    auto mesh = std::make_shared<engine::Mesh>();
    Flat f(*mesh, z);
    // A fixed seed, so repeated builds start from the same sequence.
    Dice dice(20240611);
    const std::vector<Vec2> path = railway(stations);
    const Route route(path);
    // West to east, as the line runs: each place's ground covers the last one's from its edge on.
    nightIsland(f, dice, route, kMapWest, 30);
    // The borders give ten stations to a theme: level 10 stands at x = 29.7 and level 11 at 33,
    // level 20 at 62.7 and level 21 at 66. Keep the calls in this order, since a ground paints
    // over everything east of its edge.
    desert(f, dice, route, 30, 64);
    snow(f, dice, route, 64, 98);
    city(f, dice, route, 98, 132);
    village(f, dice, route, 132, kMapEast);
    // After the regions, whose grounds would otherwise bury the track.
    rails(f, path);
    mesh->markChanged();

    engine::GameObject& o = scene.createObject("MapGround", parent);
    // Unlit, so the vertex colours do not depend on the scene's lights.
    auto material = std::make_shared<engine::Material>(engine::Material{.name = "level map", .lit = false});
    o.addComponent<engine::MeshRenderer>(mesh, material);
    return o;
}

}  // namespace railhop::content
