/*
 * On release, sets the Slider on the same object to 0; without one, nothing happens.
 */
#include "game/train/train_direction_change_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"

namespace railhop {

void TrainDirectionChangeController::onPointerUp(engine::PointerEvent&) {
    if (auto* slider = gameObject().getComponent<engine::Slider>()) slider->setValue(0);
}

}  // namespace railhop
