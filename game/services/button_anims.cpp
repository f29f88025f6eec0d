/*
 * Passes a panel's show or hide call on to the MoveUIBase elements below it and switches the
 * optional black texture along with them. The element list is gathered by start(), or earlier if a
 * call needs it, and is checked against the live hierarchy before each use.
 */
#include "game/services/button_anims.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/screen_texture.h"
#include "game/services/move_ui_base.h"

namespace railhop {

void ButtonAnims::start() {
    Collect();
    if (mb_IsOnStart) CallAllAnims();
}

void ButtonAnims::Collect() {
    _buttons = gameObject().getComponentsInChildren<MoveUIBase>();
    collected_ = true;
}

// The elements collected that are still part of the panel: one destroyed
// since is left out rather than touched.
std::vector<MoveUIBase*> ButtonAnims::Remaining() {
    // CallAllAnims or ReverseAll may be called before start() has run; the list is then gathered
    // here.
    if (!collected_) Collect();
    const std::vector<MoveUIBase*> now = gameObject().getComponentsInChildren<MoveUIBase>(true);
    std::vector<MoveUIBase*> remaining;
    for (MoveUIBase* b : _buttons) {
        // Only addresses are compared, so an entry left by a destroyed element is never
        // dereferenced.
        if (std::find(now.begin(), now.end(), b) != now.end()) remaining.push_back(b);
    }
    return remaining;
}

void ButtonAnims::SetBlackScreen(bool on) {
    if (!blackScreen || !_blackTexture) return;
    if (auto* texture = _blackTexture->getComponent<engine::ScreenTexture>()) texture->setEnabled(on);
}

void ButtonAnims::CallAllAnims() {
    engine::log("showanims");
    SetBlackScreen(true);
    for (MoveUIBase* b : Remaining()) b->CallStart();
}

void ButtonAnims::ReverseAll() {
    SetBlackScreen(false);
    for (MoveUIBase* b : Remaining()) b->Reverse();
}

}  // namespace railhop
