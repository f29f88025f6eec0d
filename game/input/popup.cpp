/*
 * Drives a press in two stages: the force first fades the preview in, then grows it until the
 * popup opens. SetForce sets push when the first stage is complete and calls Click at the end of
 * the second, while a quick tap reaches Click directly. Once pop is set, SetForce does nothing
 * until Hide clears both flags; pop is static, so all popups share it.
 */
#include "game/input/popup.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "game/input/native_touch.h"

namespace railhop {
namespace {

void resetScale(engine::GameObject* o) {
    if (o) o->transform().setLocalScale(engine::Vec3(1));
}

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}


}  // namespace

void Popup::awake() {
    // Fetched before Hide, which needs it to set the alpha to 0.
    cg = gameObject().getComponent<engine::CanvasGroup>();
    Hide();
}

void Popup::Hide() {
    if (cg) cg->alpha = 0;
    gameObject().setActive(false);
    setActive(PreviewBg, false);
    resetScale(PreviewBg);
    setActive(OpenBg, false);
    push = false;
    pop = false;
}

void Popup::Reset(int button) {
    if (!description) return;
    // The placeholder is scene text: a malformed one leaves the description as it is.
    try {
        description->text = fmt::format(fmt::runtime(placeholder), button);
    } catch (const fmt::format_error&) {
    }
}

void Popup::Click() {
    if (cg) cg->alpha = 1;
    gameObject().setActive(true);
    setActive(PreviewBg, false);
    resetScale(PreviewBg);
    onOpened.invoke();
    pop = true;
}

void Popup::SetForce(float force, float maxForce) {
    if (pop) return;
    gameObject().setActive(true);
    setActive(PreviewBg, true);
    if (!push) {
        resetScale(PreviewBg);
        // With maxForce 6, a force of 1.5 gives alpha 0.5, and 3 completes the stage and becomes
        // offset.
        const float c = pressFraction(force, maxForce * 0.5f);
        if (cg) cg->alpha = c;
        if (c >= 0.99f) {
            push = true;
            offset = force;
        }
        return;
    }
    if (cg) cg->alpha = 1;
    // Easing off lowers the starting point of the second stage. With maxForce 6 and offset 3, a
    // force of 4.5 gives 0.5; after easing to 2, the same 4.5 gives 0.625.
    offset = std::min(offset, force);
    // A first stage that ended at the largest force leaves nothing to push through.
    const float c = maxForce > 0 && offset >= maxForce ? 1.0f : pressFraction(force - offset, maxForce - offset);
    if (PreviewBg) PreviewBg->transform().setLocalScale(engine::Vec3(1 + 0.1f * c));
    if (c >= 0.99f) Click();
}

}  // namespace railhop
