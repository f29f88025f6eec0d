#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace railhop::content {

// Puts the slider on its object back to 0 when the finger lifts, as the
// junction slider does.
class SliderSpringBack : public engine::Component, public engine::PointerUpHandler {
public:
    void onPointerUp(engine::PointerEvent& event) override;
};

}  // namespace railhop::content
