/*
 * Turns simple solids into one mesh of flat faces. The solids work out corners in local
 * coordinates and hand them to triangle or quad, which place them in the top frame of the stack,
 * wind them to face outward and pass them to flatFace, where vertices and indices are appended in
 * the current colour. Finished meshes take a shorter way in through mesh. Geometry is transformed
 * as it is added, so frame and colour must be set first; later changes don't touch what is already
 * there. take hands over the result and leaves the builder ready for more.
 */
#include "content/props/shape_builder.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace railhop::content {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

}  // namespace

engine::Mat4 poseMatrix(const engine::Vec3& at, const engine::Quat& rotation) {
    return glm::translate(engine::Mat4(1.0f), at) * glm::mat4_cast(rotation);
}

engine::Mat4 poseMatrix(const engine::Vec3& at, const engine::Vec3& eulerDegrees, const engine::Vec3& scale) {
    // The matrices apply from right to left: a point is scaled along its own axes, then turned,
    // then moved.
    return glm::scale(poseMatrix(at, engine::math::fromEuler(eulerDegrees)), scale);
}

// Multiplying on the right makes `m` act inside the current frame. The stack starts with the
// identity and pop never removes that, so back() always has something to return.
void ShapeBuilder::push(const engine::Mat4& m) { frames_.push_back(frames_.back() * m); }

void ShapeBuilder::push(const engine::Vec3& at, const engine::Vec3& eulerDegrees, const engine::Vec3& scale) {
    push(poseMatrix(at, eulerDegrees, scale));
}

void ShapeBuilder::pop() {
    // A pop too many is ignored, leaving the identity in place.
    if (frames_.size() > 1) frames_.pop_back();
}

engine::Vec3 ShapeBuilder::place(const engine::Vec3& p) const {
    return engine::Vec3(frames_.back() * engine::Vec4(p, 1));
}

engine::Vec3 ShapeBuilder::turn(const engine::Vec3& n) const {
    // The inverse transpose keeps normals square to their surface when a frame scales unevenly:
    // halving Y turns the direction (1, 1, 0) into (1, 2, 0). A zero vector has no direction and
    // becomes +Y.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(frames_.back())));
    const engine::Vec3 v = normalMatrix * n;
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : engine::Vec3(0, 1, 0);
}

void ShapeBuilder::triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c,
                            const engine::Vec3& outward) {
    engine::Vec3 p[3] = {place(a), place(b), place(c)};
    const engine::Vec3 out = turn(outward);
    engine::Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
    // `outward` only tells which side is the front; the stored normal comes from the corners, so a
    // rough direction will do. If the two disagree, swapping two corners reverses the winding,
    // which also puts faces right in a mirroring frame.
    if (glm::dot(n, out) < 0) {
        std::swap(p[1], p[2]);
        n = -n;
    }
    flatFace(p, 3, n);
}

void ShapeBuilder::quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
                        const engine::Vec3& outward) {
    // Four corners share one normal: a third fewer vertices than two triangles.
    engine::Vec3 p[4] = {place(a), place(b), place(c), place(d)};
    // Adding the cross products of both halves weights each by its area, so the normal holds up
    // even if one half has none.
    engine::Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]) + glm::cross(p[2] - p[0], p[3] - p[0]);
    if (glm::dot(n, turn(outward)) < 0) {
        // Exchanging the second and fourth corners walks the ring backwards, 0 3 2 1, and keeps it
        // a ring; swapping neighbours would make the quad cross itself.
        std::swap(p[1], p[3]);
        n = -n;
    }
    flatFace(p, 4, n);
}

void ShapeBuilder::flatFace(const engine::Vec3* corners, int count, engine::Vec3 normal) {
    const float len = glm::length(normal);
    // The cross product's length is twice the area, so a face without area adds nothing, and the
    // division below never meets zero.
    if (len < 1e-12f) return;  // degenerate
    normal /= len;
    // Must be read before the corners are added, since the new indices count from here.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int i = 0; i < count; ++i) {
        mesh_.positions.push_back(corners[i]);
        mesh_.normals.push_back(normal);
        // Texture coordinates are the placed x and z, a projection from above, so they run on
        // across neighbouring pieces.
        mesh_.uvs.emplace_back(corners[i].x, corners[i].z);
        mesh_.colors.push_back(color_);
    }
    for (int i = 2; i < count; ++i) {
        // Four corners give the triangles 0 1 2 and 0 2 3. A fan like this is right only for
        // convex faces.
        mesh_.indices.insert(mesh_.indices.end(), {base, base + i - 1, base + i});
    }
}

void ShapeBuilder::block(const engine::Vec3& center, const engine::Vec3& size) {
    const engine::Vec3 h = size * 0.5f;
    const auto corner = [&](float x, float y, float z) { return center + engine::Vec3(x * h.x, y * h.y, z * h.z); };
    quad(corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), {0, 1, 0});
    quad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), {0, 0, 1});
    quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1), {0, 0, -1});
    quad(corner(1, -1, -1), corner(1, -1, 1), corner(1, 1, 1), corner(1, 1, -1), {1, 0, 0});
    quad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), {-1, 0, 0});
}

void ShapeBuilder::box(const engine::Vec3& center, const engine::Vec3& size) {
    block(center, size);
    const engine::Vec3 h = size * 0.5f;
    const auto corner = [&](float x, float z) { return center + engine::Vec3(x * h.x, -h.y, z * h.z); };
    quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), {0, -1, 0});
}

void ShapeBuilder::frustum(const engine::Vec3& base, float bottom, float top, float height, int segments, bool cap) {
    // With two segments d0 and d1 would be opposite and their sum zero, which can't be normalized;
    // three is also the least that encloses anything.
    segments = std::max(3, segments);
    const engine::Vec3 apex = base + engine::Vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const engine::Vec3 d0(std::sin(a0), 0, std::cos(a0));
        const engine::Vec3 d1(std::sin(a1), 0, std::cos(a1));
        const engine::Vec3 mid = glm::normalize(d0 + d1);
        // Square to the slanting side: it leans up when the top is narrower and down when it is
        // wider.
        const engine::Vec3 outward = glm::normalize(mid * height + engine::Vec3(0, bottom - top, 0));
        // At a point the upper two corners coincide, so a triangle does and there is nothing to
        // cap. No face is made at the base in either case.
        if (top <= 0) {
            triangle(base + d0 * bottom, base + d1 * bottom, apex, outward);
        } else {
            quad(base + d0 * bottom, base + d1 * bottom, apex + d1 * top, apex + d0 * top, outward);
            if (cap) triangle(apex, apex + d0 * top, apex + d1 * top, {0, 1, 0});
        }
    }
}

void ShapeBuilder::roof(const engine::Vec3& base, const engine::Vec3& size, float overhang) {
    const float hx = size.x / 2 + overhang;
    const float hz = size.z / 2 + overhang;
    const float rise = size.y;
    const engine::Vec3 l0 = base + engine::Vec3(-hx, 0, -hz), l1 = base + engine::Vec3(-hx, 0, hz);
    const engine::Vec3 r0 = base + engine::Vec3(hx, 0, -hz), r1 = base + engine::Vec3(hx, 0, hz);
    const engine::Vec3 t0 = base + engine::Vec3(0, rise, -hz), t1 = base + engine::Vec3(0, rise, hz);
    // The slope rises by `rise` over hx, so (-rise, hx) is square to it. The overhang widens the
    // roof on all sides but keeps the eaves at base height: a size of 7 by 20 with overhang 0.5
    // gives hx = 4 and hz = 10.5.
    quad(l0, l1, t1, t0, {-rise, hx, 0});
    quad(r0, r1, t1, t0, {rise, hx, 0});
    triangle(l0, r0, t0, {0, 0, -1});
    triangle(l1, r1, t1, {0, 0, 1});
}

void ShapeBuilder::ball(const engine::Vec3& center, float radius, int segments) {
    segments = std::max(4, segments);
    // Three rings at least, so that there is a band of quads between the two end caps: 5 segments
    // give 3 rings and 20 triangles, 7 give 4 rings.
    const int rings = std::max(3, segments / 2 + 1);
    for (int r = 0; r < rings; ++r) {
        const float p0 = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        const float p1 = std::numbers::pi_v<float> * static_cast<float>(r + 1) / static_cast<float>(rings);
        for (int i = 0; i < segments; ++i) {
            const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
            const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
            const auto at = [&](float p, float a) {
                return center +
                       radius * engine::Vec3(std::sin(p) * std::sin(a), std::cos(p), std::sin(p) * std::cos(a));
            };
            const engine::Vec3 outward = at(0.5f * (p0 + p1), 0.5f * (a0 + a1)) - center;
            // At either pole two corners of the patch fall together, so the first and last rings
            // are triangles.
            if (r == 0) {
                triangle(at(p0, a0), at(p1, a0), at(p1, a1), outward);
            } else if (r == rings - 1) {
                triangle(at(p0, a0), at(p0, a1), at(p1, a0), outward);
            } else {
                quad(at(p0, a0), at(p0, a1), at(p1, a1), at(p1, a0), outward);
            }
        }
    }
}

void ShapeBuilder::mesh(const engine::Mesh& m) {
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        mesh_.positions.push_back(place(m.positions[i]));
        // Missing normals become +Y and missing texture coordinates zero, which keeps all vertex
        // arrays equally long. The mesh's own colours are not used.
        mesh_.normals.push_back(turn(i < m.normals.size() ? m.normals[i] : engine::Vec3(0, 1, 0)));
        mesh_.uvs.push_back(i < m.uvs.size() ? m.uvs[i] : engine::Vec2(0));
        mesh_.colors.push_back(color_);
    }
    // Indices are moved past the vertices already present. Their order is kept as it comes; the
    // winding test in triangle and quad is not applied here.
    for (std::uint32_t index : m.indices) mesh_.indices.push_back(base + index);
}

engine::Mesh ShapeBuilder::take() {
    engine::Mesh out = std::move(mesh_);
    out.markChanged();
    // A moved-from mesh has no promised contents, so a fresh one is put in its place. The frames
    // and the colour stay as they were.
    mesh_ = engine::Mesh();
    return out;
}

}  // namespace railhop::content
