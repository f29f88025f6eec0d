#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class ButtonState { None, Normal, Highlighted, Pressed, Disabled };

// Calls its onClick listeners once per click while interactable. The
// graphic it is drawn with is the one on its own object.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    bool interactable = true;
    UiEvent<> onClick;

    // Its own flag, active and enabled, and no canvas group above says no.
    bool isInteractable() const;
    bool pressed() const { return pressed_; }
    bool highlighted() const { return highlighted_; }
    ButtonState state() const;

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onPointerClick(PointerEvent& event) override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;
    void onDisable() override;

private:
    bool pressed_ = false;
    bool highlighted_ = false;
};

// A scene controller that takes its buttons' clicks by button name.
class ButtonClickHandler {
public:
    virtual ~ButtonClickHandler() = default;
    virtual void OnButtonClick(const std::string& name) = 0;
};

// Each click of `button` calls handler.OnButtonClick with the button's
// object name as it is now. The handler must outlive the button.
void bindClick(Button& button, ButtonClickHandler& handler);

}  // namespace engine
