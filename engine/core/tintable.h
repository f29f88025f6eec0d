#pragma once

#include "engine/core/math.h"

namespace engine {

// Something with a colour that tweens and effects can change: texts, images,
// renderers, screen textures, canvas groups (through alpha).
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(const Color& color) = 0;
};

}  // namespace engine
