#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// How a surface looks. Colours are as authored (sRGB); the renderer lights in
// linear space.
struct Material {
    std::string name{};
    Color color{1, 1, 1, 1};
    std::string texture{};  // a TextureLibrary name; empty for plain colour
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool lit = true;
    bool transparent = false;  // blended, drawn after opaque things, far to near
};

}  // namespace engine
