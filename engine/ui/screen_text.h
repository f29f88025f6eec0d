#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tintable.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// Text drawn straight onto the screen, outside any canvas. The object's x
// and y are fractions of the screen and z orders it among the screen
// textures; the text sits by its anchor at that point plus the pixel offset.
class ScreenText : public Component, public Tintable {
public:
    std::string text;
    int fontSize = 0;  // pixels; 0: the font's own size
    Vec2 pixelOffset{0};
    Color color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::UpperLeft;

    Vec2 screenPosition(Vec2 screenSize) const;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
