#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

namespace math {
namespace {

float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat fromEuler(const Vec3& degrees) {
    // Applied Z first, then X, then Y: q = qY * qX * qZ, multiplied out
    // (objects set their angles every frame, so this is on the hot path).
    const Vec3 half = glm::radians(degrees) * 0.5f;
    const float sx = std::sin(half.x), cx = std::cos(half.x);
    const float sy = std::sin(half.y), cy = std::cos(half.y);
    const float sz = std::sin(half.z), cz = std::cos(half.z);
    return Quat(cy * cx * cz + sy * sx * sz,   // w
                cy * sx * cz + sy * cx * sz,   // x
                sy * cx * cz - cy * sx * sz,   // y
                cy * cx * sz - sy * sx * cz);  // z
}

Vec3 toEuler(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // For R = Ry * Rx * Rz: m[2][1] (column 2, row 1) = -sin(x).
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

float deltaAngle(float fromDegrees, float toDegrees) {
    float d = wrap360(toDegrees - fromDegrees);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float decay(float keptPerFrame, float seconds) {
    return std::pow(std::max(0.0f, keptPerFrame), seconds * kTuningFrameRate);
}

float easeShare(float rate, float seconds) { return 1.0f - decay(1.0f - clamp01(rate / kTuningFrameRate), seconds); }

float momentumStep(float& velocity, std::optional<float> moved, float keptPerFrame, float seconds) {
    const float frames = seconds * kTuningFrameRate;
    if (frames <= 0) return 0;
    if (moved) {
        velocity = *moved / frames * keptPerFrame;
        return *moved * keptPerFrame;
    }
    // The frames' turns add up as a geometric series: k + k^2 + ... for `frames` frames.
    const float k = std::clamp(keptPerFrame, 0.0f, 1.0f);
    const float turned = k == 1 ? frames : k * (1 - decay(k, seconds)) / (1 - k);
    const float turn = velocity * turned;
    velocity *= decay(k, seconds);
    return turn;
}

}  // namespace math
}  // namespace engine
