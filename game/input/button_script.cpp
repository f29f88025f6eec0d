/*
 * Turns pointer events and pressure readings into clicks and popup growth. A press records its
 * finger and time, update passes that finger's force to the button's scale and the popup while it
 * is held, and the release chooses between a click and hiding the preview. Full pressure can open
 * the popup before the release, which is why onPointerUp asks IsPop before hiding it.
 */
#include "game/input/button_script.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/input/native_touch.h"
#include "game/input/popup.h"

namespace railhop {
namespace {

// Brings the object to the front of its siblings: UI draws later siblings on top.
void bringToFront(engine::Transform& t) {
    engine::Transform* parent = t.parent();
    if (!parent || t.siblingIndex() == parent->childCount() - 1) return;
    // Detaching first makes the next call a fresh attachment, which puts the object after its
    // siblings.
    t.setParent(nullptr, false);
    t.setParent(parent, false);
}


}  // namespace

void ButtonScript::start() {
    const engine::Input* input = runtime().system<engine::Input>();
    supportsForceTouch = input && input->pressureSource().sensesPressure();
}

void ButtonScript::onPointerDown(engine::PointerEvent& event) {
    if (event.pointerId > 0) return;  // only the first finger or the mouse
    touchId = event.pointerId;
    down = true;
    downTime = time().realtimeSinceStartup;
    if (!popup) return;
    popup->Reset(id);
    bringToFront(popup->transform());
}

void ButtonScript::update() {
    if (!supportsForceTouch || !down || touchId == -1) return;
    const engine::Input* input = runtime().system<engine::Input>();
    if (!input) return;
    const auto extra = NativeTouchExtraData::from(touchId, input->pressureSource().pressure(touchId));
    // Growth is full at half the largest force: with maxforce 6, a force of 1.5 gives 0.5 and a
    // scale of 1.1.
    const float grow = pressFraction(extra.force, extra.maxforce * 0.5f);
    transform().setLocalScale(engine::Vec3(1 + 0.2f * grow));
    if (popup) popup->SetForce(extra.force, extra.maxforce);
}

void ButtonScript::onPointerUp(engine::PointerEvent& event) {
    if (event.pointerId > 0) return;
    down = false;
    transform().setLocalScale(engine::Vec3(1));
    const bool quick = time().realtimeSinceStartup - downTime < kQuickTapSeconds;
    // Without pressure sensing, a release over the button clicks however long the press was; with
    // it, only one under kQuickTapSeconds does.
    if ((!supportsForceTouch || quick) && over) {
        Click();
    } else if (popup && !popup->IsPop()) {
        popup->Hide();
    }
}

void ButtonScript::onPointerEnter(engine::PointerEvent&) { over = true; }

void ButtonScript::onPointerExit(engine::PointerEvent&) { over = false; }

void ButtonScript::Click() {
    engine::log("clicked");
    if (popup) popup->Click();
}

}  // namespace railhop
