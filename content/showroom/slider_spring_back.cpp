/*
 * Sets the slider on its own object to 0 on pointer up; without a slider, nothing happens.
 */
#include "content/showroom/slider_spring_back.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"

namespace railhop::content {

void SliderSpringBack::onPointerUp(engine::PointerEvent&) {
    if (auto* slider = gameObject().getComponent<engine::Slider>()) slider->setValue(0);
}

}  // namespace railhop::content
