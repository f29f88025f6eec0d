#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/tintable.h"
#include "engine/core/math.h"

namespace engine {

// A textured quad centred on its object: flat in the object's XY plane
// (facing -Z, towards a camera that looks along +Z) or always turned to the
// camera. Unlit and blended.
class SpriteRenderer : public Component, public Tintable {
public:
    std::string sprite;  // a TextureLibrary name; empty draws a plain quad
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  // metres, before the object's scale
    bool faceCamera = false;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
