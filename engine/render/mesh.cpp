/*
 * Holds triangle data together with the identity that lets caches tell when it changed. Each
 * constructed mesh takes a fresh id, while assignment keeps the target's id and raises its
 * revision, so id and revision together name one state of the contents. The bounds are worked out
 * on demand and forgotten by markChanged(), which must follow any direct edit of the arrays.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <limits>

namespace engine {
namespace {

// The counter is atomic, so meshes made on different threads still get different ids. Counting
// starts at 1.
std::uint64_t newMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Bounds Bounds::transformed(const Mat4& m) const {
    // Arvo's method: the new extents are the absolute matrix applied to the old.
    const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    const Vec3 e = size() * 0.5f;
    Vec3 ne{0, 0, 0};
    for (int col = 0; col < 3; ++col) {
        // Absolute values stop negative terms from shrinking the box: a quarter turn about Y takes
        // half extents (1, 2, 3) to (3, 2, 1).
        for (int row = 0; row < 3; ++row) ne[row] += std::abs(m[col][row]) * e[col];
    }
    return {c - ne, c + ne};
}

Mesh::Mesh() : id_(newMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      indices(other.indices),
      id_(newMeshId()) {}

Mesh::Mesh(Mesh&& other) noexcept
    : positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      uvs(std::move(other.uvs)),
      colors(std::move(other.colors)),
      indices(std::move(other.indices)),
      id_(newMeshId()) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    positions = std::move(other.positions);
    normals = std::move(other.normals);
    uvs = std::move(other.uvs);
    colors = std::move(other.colors);
    indices = std::move(other.indices);
    // The id stays, so only the higher revision shows that the contents were replaced.
    markChanged();
    return *this;
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    indices = other.indices;
    markChanged();
    return *this;
}

void Mesh::markChanged() {
    ++revision_;
    boundsKnown_ = false;
}

Bounds Mesh::bounds() const {
    if (boundsKnown_) return bounds_;
    bounds_ = {};
    if (!positions.empty()) {
        // Starts inside out so that the first point sets both corners. A mesh without positions
        // skips this and keeps the zero box.
        bounds_ = {Vec3(std::numeric_limits<float>::max()), Vec3(std::numeric_limits<float>::lowest())};
        for (const Vec3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    boundsKnown_ = true;
    return bounds_;
}

void Mesh::append(const Mesh& other, const Mat4& m) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; the
    // matrix must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // Optional streams that either side has are filled on both, so they stay aligned.
    const bool withNormals = !normals.empty() || !other.normals.empty();
    const bool withUvs = !uvs.empty() || !other.uvs.empty();
    const bool withColors = !colors.empty() || !other.colors.empty();
    // Resizing to `base` gives the vertices already here the default before the new ones follow.
    if (withNormals) normals.resize(base, math::kUp);
    if (withUvs) uvs.resize(base, Vec2(0));
    if (withColors) colors.resize(base, Color{});
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vec3(m * Vec4(other.positions[i], 1.0f)));
        if (withNormals) {
            normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i]) : math::kUp);
        }
        if (withUvs) uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2(0));
        if (withColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color{});
    }
    // A mirroring matrix turns the winding inside out: turn it back.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    // Indices shift by the old vertex count: with base 4, (0, 1, 2) becomes (4, 5, 6), or (4, 6,
    // 5) when mirrored. An incomplete last triple is dropped.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    markChanged();
}

}  // namespace engine
