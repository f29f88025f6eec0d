#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tintable.h"
#include "engine/ui/rect.h"

namespace engine {

// An image drawn straight onto the screen, outside any canvas. The object's
// position places it: x and y are fractions of the screen (0,0 bottom-left),
// z orders textures (greater z on top). Its scale x and y add that fraction
// of the screen's width and height to the size, centred on the position;
// the pixel inset then offsets and sizes it in pixels. Screen textures and
// texts draw beneath the canvases.
class ScreenTexture : public Component, public Tintable {
public:
    std::string texture;    // a texture name; empty: no image
    Vec2 textureSize{0};    // the image's size in pixels
    Rect pixelInset;
    Color color{1, 1, 1, 1};

    Rect screenRect(Vec2 screenSize) const;
    // Whether the point, in screen pixels, lies on the texture as the UI
    // system's screen shows it.
    bool hitTest(Vec2 screenPoint) const;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
