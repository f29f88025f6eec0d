/*
 * Turns pointer events into two flags, from which state() is worked out afresh on every call, and
 * into onClick calls. Whether the button can be used is asked at the click as well as at the
 * press, so one switched off in between does not fire.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(gameObject());
}

ButtonState Button::state() const {
    if (!isInteractable()) return ButtonState::Disabled;
    if (pressed_) return ButtonState::Pressed;
    return highlighted_ ? ButtonState::Highlighted : ButtonState::Normal;
}

void Button::onPointerDown(PointerEvent&) {
    if (isInteractable()) pressed_ = true;
}

void Button::onPointerUp(PointerEvent&) { pressed_ = false; }

void Button::onPointerClick(PointerEvent&) {
    if (isInteractable()) onClick.invoke();
}

// Kept even while the button can't be used, so the highlight shows once it can again.
void Button::onPointerEnter(PointerEvent&) { highlighted_ = true; }

void Button::onPointerExit(PointerEvent&) { highlighted_ = false; }

void Button::onDisable() {
    pressed_ = false;
    highlighted_ = false;
}

void bindClick(Button& button, ButtonClickHandler& handler) {
    button.onClick.add([&handler, name = button.gameObject().name()] { handler.OnButtonClick(name); });
}

}  // namespace engine
