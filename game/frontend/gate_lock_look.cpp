/*
 * Compares the saved count of open levels with gateLevel and applies the result to the sprites of
 * the object and its children.
 */
#include "game/frontend/gate_lock_look.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/global_variables.h"

namespace railhop {

void GateLockLook::onEnable() {
    auto* prefs = runtime().system<engine::Preferences>();
    if (!prefs) return;
    const int count = prefs->store().getInt(GlobalVariables::sTotalUnlockedLevels, 1);
    const bool open = count >= gateLevel;
    // With gateLevel 11, a count of 10 gives dueColor, 9 gives aheadColor, and 11 switches the
    // sprites off.
    const engine::Color tint = count == gateLevel - 1 ? dueColor : aheadColor;
    for (engine::SpriteRenderer* look : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) {
        look->setEnabled(!open);
        look->color = tint;
    }
}

}  // namespace railhop
