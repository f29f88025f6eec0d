#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

namespace railhop {

class DrivingSession;

// The horn button: sounds the horn while held and offers it to the horn
// zones every frame.
class HornCheckScript : public engine::Behaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler {
public:
    // The level being played, offered the horn every frame it is held.
    DrivingSession* _session = nullptr;
    bool isHornClick = false;

    void update() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
};

}  // namespace railhop
