/*
 * Adds up frame time and, on reaching f_Targettimer, flips colorTag and gives the image the colour
 * that goes with it.
 */
#include "game/visuals/glowing_a.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace railhop {

void glowingA::update() {
    f_timer += time().deltaTime;
    if (f_timer < f_Targettimer) return;
    colorTag = colorTag == 0 ? 1 : 0;
    if (auto* image = gameObject().getComponent<engine::UiImage>()) image->color = colorTag == 0 ? _color1 : _color2;
    f_timer = 0;
}

}  // namespace railhop
