#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

namespace railhop {

// The junction slider of the HUD springs back to the middle when let go.
class TrainDirectionChangeController : public engine::Behaviour, public engine::PointerUpHandler {
public:
    void onPointerUp(engine::PointerEvent& event) override;
};

}  // namespace railhop
