#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Colours are authored gamma-encoded; the shaders light in linear space.
inline Vec3 linearColor(const Color& c, float scale = 1.0f) {
    return Vec3{std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)} * scale;
}

}  // namespace engine
