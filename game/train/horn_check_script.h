#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

namespace railhop {

// The horn button: sounds the horn while held and offers it to the horn
// zones every frame.
class HornCheckScript : public engine::Behaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    bool isHornClick = false;

    void update() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
};

}  // namespace railhop
