/*
 * Scales a per-second turn by the frame time and applies it in local space.
 */
#include "game/visuals/rotate_component.h"

#include "engine/core/transform.h"

namespace railhop {

void rotateComponent::update() {
    const float step = speed * time().deltaTime;
    transform().rotate({xx * step, yy * step, zz * step}, engine::Space::Self);
}

}  // namespace railhop
