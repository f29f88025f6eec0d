#pragma once

#include <optional>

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
float clamp01(float v);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);

// Eases and decays written per frame at 60 frames a second, in forms that
// give the same result over the same time at any frame rate.
inline constexpr float kTuningFrameRate = 60;
// What is left after `seconds` of a value that keeps `keptPerFrame` of
// itself each frame at 60 frames a second (0.9: a tenth less each frame).
float decay(float keptPerFrame, float seconds);
// The share of the gap to a target closed in `seconds` by an ease that closes
// clamp01(rate / 60) of it each frame at 60 frames a second; equal to
// clamp01(rate x seconds) for a 60th of a second.
float easeShare(float rate, float seconds);
// One frame of a drag with momentum, per frame at 60 frames a second: a
// frame that moves the finger by `moved` (in the units it turns) sets the
// velocity to that move and turns by it, both times `keptPerFrame`; a frame
// without a move turns by the velocity times `keptPerFrame`, which the
// velocity then keeps. `velocity` is per 60th of a second; returns this
// frame's turn, the same over the same time at any frame rate.
float momentumStep(float& velocity, std::optional<float> moved, float keptPerFrame, float seconds);

}  // namespace math
}  // namespace engine
