#pragma once

// Engine space: Y up, +Z forward, +X right, left-handed, 1 unit = 1 metre.
// Euler angles are in degrees and applied Z, then X, then Y. With these
// conventions the ordinary rotation matrices give the expected results
// (a positive yaw turns +Z towards +X, a positive pitch tips +Z down).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color lerp(const Color& from, const Color& to, float t);
};

namespace math {

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat fromEuler(const Vec3& degrees);
Vec3 toEuler(const Quat& rotation);  // each angle in [0, 360)
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose +Z looks along `forward` with +Y as close to `up` as it can.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
float deltaAngle(float fromDegrees, float toDegrees);  // in (-180, 180]
float moveTowards(float current, float target, float maxDelta);
float clamp01(float v);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);

}  // namespace math
}  // namespace engine
