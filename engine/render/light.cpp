/*
 * Keeps the render system's lights in step with enabling and disabling, doing nothing where no
 * such system exists.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::onEnable() {
    if (auto* s = runtime().system<RenderSystem>()) s->add(*this);
}

void Light::onDisable() {
    if (auto* s = runtime().system<RenderSystem>()) s->remove(*this);
}

}  // namespace engine
