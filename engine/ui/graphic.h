#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tintable.h"

namespace engine {

// Something a canvas draws in its object's RectTransform: a text or an
// image. A raycast target can be hit by pointers.
class Graphic : public Component, public Tintable {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }
};

}  // namespace engine
