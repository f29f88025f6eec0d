#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    // The box around this one after `m` moves it.
    Bounds transformed(const Mat4& m) const;
};

// Triangles in engine space. Front faces are wound clockwise as seen from
// outside (the left-handed convention); normals, uvs and colours are per
// vertex and may be left empty (up, 0, white). Whoever edits a mesh that is
// already being drawn calls markChanged() so that the backend uploads it again.
struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;

    Mesh();
    Mesh(const Mesh& other);
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other) noexcept;

    // A copy (or a move) is a different mesh to the backend.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }
    void markChanged();

    Bounds bounds() const;  // kept until the next markChanged()
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    void setColor(const Color& c) { colors.assign(positions.size(), c); }
    // Appends another mesh, optionally moved by `m`.
    void append(const Mesh& other, const Mat4& m = Mat4(1.0f));

private:
    std::uint64_t id_;
    std::uint64_t revision_ = 0;
    mutable Bounds bounds_;
    mutable bool boundsKnown_ = false;
};

}  // namespace engine
