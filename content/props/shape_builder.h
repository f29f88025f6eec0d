#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace railhop::content {

// Builds one flat-shaded, vertex-coloured mesh out of simple solids, so that
// a whole prop (or a whole stretch of scenery) is a single draw. Solids are
// placed in the current frame, which push/pop move about.
class ShapeBuilder {
public:
    void setColor(const engine::Color& c) { color_ = c; }
    const engine::Color& color() const { return color_; }

    // Frames nest: the new frame is the current one moved by `m`.
    void push(const engine::Mat4& m);
    void push(const engine::Vec3& at, const engine::Vec3& eulerDegrees = engine::Vec3(0),
              const engine::Vec3& scale = engine::Vec3(1));
    void pop();

    void triangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& outward);
    // Corners in ring order.
    void quad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
              const engine::Vec3& outward);

    void box(const engine::Vec3& center, const engine::Vec3& size);
    // A box whose bottom face is omitted: it stands on something.
    void block(const engine::Vec3& center, const engine::Vec3& size);
    // Along +Y from `base`; a cone when `top` is 0. `cap` closes the top.
    void frustum(const engine::Vec3& base, float bottom, float top, float height, int segments = 8, bool cap = true);
    // A gable roof over `size` (x wide, z long), ridge along Z, `rise` high, from `base` up.
    void roof(const engine::Vec3& base, const engine::Vec3& size, float overhang = 0.3f);
    // A rough ball, for tree crowns and heads.
    void ball(const engine::Vec3& center, float radius, int segments = 7);
    // Any mesh, in the current frame, in the current colour.
    void mesh(const engine::Mesh& m);

    bool empty() const { return mesh_.positions.empty(); }
    int triangleCount() const { return mesh_.triangleCount(); }
    engine::Mesh take();

private:
    engine::Vec3 place(const engine::Vec3& p) const;
    engine::Vec3 turn(const engine::Vec3& n) const;
    // Placed corners of one flat face, fanned from the first; `normal` need not be unit length.
    void flatFace(const engine::Vec3* corners, int count, engine::Vec3 normal);

    engine::Mesh mesh_;
    engine::Color color_{1, 1, 1, 1};
    std::vector<engine::Mat4> frames_{engine::Mat4(1.0f)};
};

// A rotation and translation as a matrix, Euler angles in degrees.
engine::Mat4 poseMatrix(const engine::Vec3& at, const engine::Vec3& eulerDegrees = engine::Vec3(0),
                        const engine::Vec3& scale = engine::Vec3(1));
engine::Mat4 poseMatrix(const engine::Vec3& at, const engine::Quat& rotation);

}  // namespace railhop::content
