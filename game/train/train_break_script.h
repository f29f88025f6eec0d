#pragma once

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class GameObject;
}

namespace railhop {

class DrivingSession;

// The brake button and the reverse button of the driving HUD (one component,
// two instances). Pressing brakes; the reverse button also flips the
// direction of travel.
class TrainBreakScript : public engine::Behaviour,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler {
public:
    // The level being played: the brake and the throttle it works.
    DrivingSession* _session = nullptr;
    bool isReverse = false;
    // Sprites of the button's own image: [0] while reverse is engaged, [1] while driving forwards.
    std::array<std::string, 2> ReverseButtons;
    engine::GameObject* reverseIndication = nullptr;
    // True during the brake pulse after a change back to forward.
    static inline bool waitForbreak = false;
    static inline engine::SharedState<&waitForbreak> waitForbreakReset;

    void pickup();

    void start() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;

private:
    void OnBreakPressed();
    void OnReversePressed();
    void ShowReverseButton(int index);
};

}  // namespace railhop
