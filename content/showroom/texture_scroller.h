#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace railhop::content {

// Slides the texture of the mesh renderer on its object (water, clouds) by
// `speed` texture widths per second. The renderer gets a material of its own.
class TextureScroller : public engine::Component {
public:
    engine::Vec2 speed{0.02f, 0.01f};

    void update() override;
};

}  // namespace railhop::content
