#include "content/showroom/texture_scroller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"

namespace railhop::content {

void TextureScroller::update() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) return;
    engine::Vec2& offset = renderer->material().textureOffset;
    offset += speed * runtime().time().deltaTime;
    // Whole turns change nothing on a repeating texture; dropping them keeps the numbers small.
    offset -= glm::floor(offset);
}

}  // namespace railhop::content
