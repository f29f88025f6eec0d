#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

namespace railhop {

class Popup;

// The menu's pressure-sensitive settings button: a quick tap clicks; on a
// device that senses pressure, pressing harder grows the button and pushes
// the popup's preview until the popup opens.
class ButtonScript : public engine::Behaviour,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler {
public:
    static constexpr float kQuickTapSeconds = 0.3f;

    int touchId = -1;
    bool down = false;
    bool over = false;
    bool supportsForceTouch = false;
    double downTime = 0;
    Popup* popup = nullptr;
    int id = 0;

    void Click();

    void start() override;
    void update() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;
    void onPointerEnter(engine::PointerEvent& event) override;
    void onPointerExit(engine::PointerEvent& event) override;
};

}  // namespace railhop
