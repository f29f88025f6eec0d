#include "game/visuals/rotate_component.h"

#include "engine/core/transform.h"

namespace railhop {

void rotateComponent::start() {
    const float step = speed * time().deltaTime;
    xx *= step;
    yy *= step;
    zz *= step;
}

void rotateComponent::update() { transform().rotate({xx, yy, zz}, engine::Space::Self); }

}  // namespace railhop
