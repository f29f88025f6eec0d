/*
 * Enters the sprite in the RenderSystem's list while enabled and takes it out afterwards; without
 * such a system nothing happens.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {

void SpriteRenderer::onEnable() {
    if (auto* s = runtime().system<RenderSystem>()) s->add(*this);
}

void SpriteRenderer::onDisable() {
    if (auto* s = runtime().system<RenderSystem>()) s->remove(*this);
}

}  // namespace engine
