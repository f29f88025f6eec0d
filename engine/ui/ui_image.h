#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// How much of a filled image shows: Horizontal grows from the left edge,
// Vertical from the bottom, Radial360 clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A sprite, or a plain coloured rectangle, stretched over its rectangle.
class UiImage : public Graphic {
public:
    std::string sprite;  // a texture name; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::None;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

private:
    float fillAmount_ = 1;
};

}  // namespace engine
