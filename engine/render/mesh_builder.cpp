/*
 * Generates meshes for simple solids, flat grids and profiles swept along a path. Cylinders,
 * cones, spheres and capsules are each reduced to an outline that lathe() revolves about Y; those,
 * boxes and extrusions go through FlatBuilder, which gives each face its own vertices and settles
 * the winding from an outward direction. Callers therefore needn't order corners by hand, only say
 * which way is out. The plane is the exception: it shares vertices between cells and fixes its
 * winding itself.
 */
#include "engine/render/mesh_builder.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine::meshes {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Appends faces with their own vertices, winding each one so that it faces
// the given outward direction.
class FlatBuilder {
public:
    // The cross product points to the side from which the corners run clockwise in this
    // left-handed space. If that is the inner side, swapping two corners, along with their uvs,
    // turns the face round.
    void triangle(std::array<Vec3, 3> p, std::array<Vec2, 3> uv, const Vec3& outward) {
        Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::dot(n, outward) < 0) {
            std::swap(p[1], p[2]);
            std::swap(uv[1], uv[2]);
            n = -n;
        }
        const Vec3 normal = safeNormalize(n, outward);
        // Taken before the vertices are added, so it is the index of the first of them.
        const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
        for (int i = 0; i < 3; ++i) add(p[i], normal, uv[i]);
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
    }

    // Corners in ring order, either way round. `normals` overrides the face
    // normal per corner.
    void quad(std::array<Vec3, 4> p, std::array<Vec2, 4> uv, const Vec3& outward,
              const std::array<Vec3, 4>* normals = nullptr) {
        std::array<Vec3, 4> n{};
        if (normals) n = *normals;
        // Sums the area vectors of the quad's two triangles, so a direction remains even when one
        // of them has collapsed, and a slightly bent quad gets an average normal.
        Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]);
        if (glm::dot(face, outward) < 0) {
            // Exchanging corners 1 and 3 reverses the ring but leaves 0 and 2 in place, so the
            // quad is still split along the same diagonal. Uvs and normals must travel with their
            // corners.
            std::swap(p[1], p[3]);
            std::swap(uv[1], uv[3]);
            std::swap(n[1], n[3]);
            face = -face;
        }
        if (!normals) n.fill(safeNormalize(face, outward));
        const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
        for (int i = 0; i < 4; ++i) add(p[i], n[i], uv[i]);
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Moves the arrays out, so this is the builder's last call.
    Mesh take() {
        mesh_.markChanged();
        return std::move(mesh_);
    }

private:
    static Vec3 safeNormalize(const Vec3& v, const Vec3& fallback) {
        const float len = glm::length(v);
        // A face with almost no area has no usable normal of its own and takes the outward
        // direction, which must then not be zero.
        return len > 1e-12f ? v / len : glm::normalize(fallback);
    }

    // Adds to all three streams together, which keeps them the same length and lets one index
    // serve them all.
    void add(const Vec3& p, const Vec3& n, const Vec2& uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
    }

    Mesh mesh_;
};

// Revolves a (radius, height) outline, listed from the bottom up, about Y.
Mesh lathe(const std::vector<Vec2>& outline, int segments) {
    FlatBuilder b;
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    const auto vAt = [&](size_t i) { return static_cast<float>(i) / static_cast<float>(outline.size() - 1); };
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const Vec2 lo = outline[i];
        const Vec2 hi = outline[i + 1];
        const Vec2 edge = hi - lo;
        for (int k = 0; k < segments; ++k) {
            const float a0 = kTau * static_cast<float>(k) / static_cast<float>(segments);
            const float a1 = kTau * static_cast<float>(k + 1) / static_cast<float>(segments);
            // The facet's middle angle, so that `radial` points straight out of the flat face and
            // not along one of its edges.
            const float am = 0.5f * (a0 + a1);
            const Vec3 radial{std::sin(am), 0, std::cos(am)};
            // Outward is the outline's right-hand normal turned to this segment.
            const Vec3 outward = radial * edge.y - math::kUp * edge.x;
            auto at = [](const Vec2& o, float a) { return Vec3{o.x * std::sin(a), o.y, o.x * std::cos(a)}; };
            const float u0 = static_cast<float>(k) / static_cast<float>(segments);
            const float u1 = static_cast<float>(k + 1) / static_cast<float>(segments);
            const Vec2 uvLo0{u0, vAt(i)}, uvLo1{u1, vAt(i)}, uvHi0{u0, vAt(i + 1)}, uvHi1{u1, vAt(i + 1)};
            // An end on the axis is a single point for all angles, so the strip narrows to a
            // triangle there. A cylinder of 16 segments gets 16 triangles at the bottom, 16 quads
            // round the side and 16 triangles on top.
            if (lo.x <= 0) {
                b.triangle({at(lo, am), at(hi, a0), at(hi, a1)}, {uvLo0, uvHi0, uvHi1}, outward);
            } else if (hi.x <= 0) {
                b.triangle({at(lo, a0), at(lo, a1), at(hi, am)}, {uvLo0, uvLo1, uvHi0}, outward);
            } else {
                b.quad({at(lo, a0), at(lo, a1), at(hi, a1), at(hi, a0)}, {uvLo0, uvLo1, uvHi1, uvHi0}, outward);
            }
        }
    }
    return b.take();
}

// A quarter circle of `rings` steps from the pole (0, ±radius) to the
// equator, offset in height; listed bottom-up when `upper` is false.
void appendCap(std::vector<Vec2>& outline, float radius, float offset, int rings, bool upper) {
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        // The lower cap runs from 90 degrees to 0 and the upper from 0 to 90, so both climb from
        // bottom to top as lathe() expects.
        const float angle = (upper ? t : 1.0f - t) * std::numbers::pi_v<float> * 0.5f;
        const float sign = upper ? 1.0f : -1.0f;
        outline.push_back({radius * std::cos(angle), offset + sign * radius * std::sin(angle)});
    }
}

}  // namespace

Mesh box(const Vec3& size) {
    FlatBuilder b;
    const Vec3 h = size * 0.5f;
    const std::array<Vec2, 4> uv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes follow in cyclic order: for axis 0 they are 1 and 2, for axis 1 they
        // are 2 and 0.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            std::array<Vec3, 4> p{};
            const std::array<Vec2, 4> corners{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}};
            for (int i = 0; i < 4; ++i) {
                // For size (2, 4, 6) the +X face gets x = 1, with y at ±2 and z at ±3. Six such
                // faces make 24 vertices and 36 indices.
                p[i][axis] = sign * h[axis];
                p[i][u] = corners[i].x * h[u];
                p[i][v] = corners[i].y * h[v];
            }
            Vec3 outward{0, 0, 0};
            outward[axis] = sign;
            b.quad(p, uv, outward);
        }
    }
    return b.take();
}

Mesh cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Starting and ending on the axis closes both ends: the first edge becomes the bottom disc,
    // the last the top one.
    return lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

Mesh cone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    return lathe({{0, -h}, {radius, -h}, {0, h}}, segments);
}

Mesh sphere(float radius, int segments, int rings) {
    std::vector<Vec2> outline;
    // Two rings are the least that give a point off the axis; with one, the outline would be just
    // the two poles.
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to 90 degrees, so four rings give -90, -45, 0, 45 and 90.
        const float angle = std::numbers::pi_v<float> * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    // The cosine of a rounded right angle isn't exactly zero. Setting the poles to 0 puts them on
    // the axis, where lathe() makes triangles.
    outline.front().x = 0;
    outline.back().x = 0;
    return lathe(outline, segments);
}

Mesh capsule(float radius, float height, int segments, int ringsPerCap) {
    // The height includes both caps: radius 0.5 and height 2 put the cap centres at ±0.5 and the
    // tips at ±1.
    const float offset = std::max(0.0f, height * 0.5f - radius);
    ringsPerCap = std::max(1, ringsPerCap);
    std::vector<Vec2> outline;
    appendCap(outline, radius, -offset, ringsPerCap, false);
    appendCap(outline, radius, offset, ringsPerCap, true);
    outline.front().x = 0;
    outline.back().x = 0;
    return lathe(outline, segments);
}

Mesh plane(float width, float depth, int cellsX, int cellsZ) {
    Mesh m;
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    // Both loops include the last line, since n cells need n + 1 lines of vertices.
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(cellsX);
            const float fz = static_cast<float>(z) / static_cast<float>(cellsZ);
            m.positions.push_back({(fx - 0.5f) * width, 0, (fz - 0.5f) * depth});
            m.normals.push_back(math::kUp);
            // Uvs are measured in the plane's own units, not 0 to 1, so widening the plane repeats
            // a texture instead of stretching it.
            m.uvs.push_back({fx * width, fz * depth});
        }
    }
    const auto row = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            // With two cells across, `row` is 3, so the second cell of the first row has a = 1 and
            // b = 4 and adds 1, 4, 5 and 1, 5, 2.
            const std::uint32_t a = static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x);
            const std::uint32_t b = a + row;
            // Clockwise seen from above: a (near left), b (far left), b + 1, a + 1.
            m.indices.insert(m.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    m.markChanged();
    return m;
}

Mesh extrude(const std::vector<Vec2>& profile, const std::vector<PathPoint>& path, ExtrudeOptions options) {
    FlatBuilder b;
    // One point makes no edge and one path point no length, so either gives an empty mesh.
    if (profile.size() < 2 || path.size() < 2) return b.take();

    struct Frame {
        Vec3 origin, right, up, forward;
        float distance;
    };
    std::vector<Frame> frames(path.size());
    for (size_t j = 0; j < path.size(); ++j) {
        const Vec3 ahead = path[std::min(j + 1, path.size() - 1)].position;
        const Vec3 behind = path[j == 0 ? 0 : j - 1].position;
        // A point's own direction wins if it has one. Otherwise the line between its neighbours is
        // used, which at either end of the path means the point itself and its one neighbour.
        const Vec3 forward = glm::normalize(glm::length(path[j].forward) > 0 ? path[j].forward : ahead - behind);
        // The point's up must not be parallel to forward, or this cross product vanishes. It
        // needn't be exactly perpendicular, as the frame's up is rebuilt from forward and right.
        const Vec3 right = glm::normalize(glm::cross(path[j].up, forward));
        // Distance adds up from point to point: steps of 3 and 4 give 0, 3 and 7. It becomes the v
        // coordinate, so the texture keeps its scale on uneven steps.
        frames[j] = {path[j].position, right, glm::cross(forward, right), forward,
                     j == 0 ? 0.0f : frames[j - 1].distance + glm::distance(path[j - 1].position, path[j].position)};
    }
    auto place = [](const Frame& f, const Vec2& p) { return f.origin + f.right * p.x + f.up * p.y; };

    const size_t edges = options.closedProfile ? profile.size() : profile.size() - 1;
    float u0 = 0;
    for (size_t i = 0; i < edges; ++i) {
        const Vec2 p0 = profile[i];
        // The remainder brings the last edge of a closed profile back to its first point; an open
        // profile never reaches it.
        const Vec2 p1 = profile[(i + 1) % profile.size()];
        const Vec2 edge = p1 - p0;
        const float length = glm::length(edge);
        const float u1 = u0 + length;
        // Repeated profile points would divide by zero below, so their edge is skipped.
        if (length > 0) {
            // The surface faces left of the profile's direction: an edge running towards +x faces
            // up. A closed profile listed clockwise, with x to the right and y up, therefore faces
            // outwards.
            const Vec2 left = Vec2{-edge.y, edge.x} / length;
            for (size_t j = 0; j + 1 < frames.size(); ++j) {
                const Frame& f0 = frames[j];
                const Frame& f1 = frames[j + 1];
                const Vec3 n0 = f0.right * left.x + f0.up * left.y;
                const Vec3 n1 = f1.right * left.x + f1.up * left.y;
                // Each path point lends its own normal to the corners on it, so shading runs
                // smoothly along the path while edges of the profile stay sharp.
                const std::array<Vec3, 4> normals{n0, n0, n1, n1};
                b.quad({place(f0, p0), place(f0, p1), place(f1, p1), place(f1, p0)},
                       {Vec2{u0, f0.distance}, Vec2{u1, f0.distance}, Vec2{u1, f1.distance}, Vec2{u0, f1.distance}},
                       n0 + n1, &normals);
            }
        }
        u0 = u1;
    }

    if (options.capEnds) {
        // Each cap is a fan round the average of the profile's points, which lies inside any
        // convex profile.
        Vec2 centre{0, 0};
        for (const Vec2& p : profile) centre += p;
        centre /= static_cast<float>(profile.size());
        for (const Frame* f : {&frames.front(), &frames.back()}) {
            // The start cap faces back along the path and the end cap forward, closing the two
            // ends in opposite directions.
            const Vec3 outward = f == &frames.front() ? -f->forward : f->forward;
            for (size_t i = 0; i < profile.size(); ++i) {
                const Vec2 p0 = profile[i];
                // Wraps round even for an open profile, so the cap also spans the gap between its
                // last and first points.
                const Vec2 p1 = profile[(i + 1) % profile.size()];
                b.triangle({place(*f, centre), place(*f, p0), place(*f, p1)}, {centre, p0, p1}, outward);
            }
        }
    }
    return b.take();
}

}  // namespace engine::meshes
