/*
 * Remembers the font sizes found at start and rewrites them when the setting flips; texts added
 * later are not covered.
 */
#include "game/settings/hud_text_size.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_text.h"
#include "game/settings/player_settings.h"

namespace railhop {

void HudTextSize::start() {
    for (engine::UiText* text : gameObject().getComponentsInChildren<engine::UiText>(true)) made_.emplace_back(text, text->fontSize);
}

void HudTextSize::update() {
    const auto* settings = runtime().system<PlayerSettings>();
    const bool large = settings && settings->current().largeHudText;
    if (large == large_) return;
    large_ = large;
    for (auto& [text, size] : made_) {
        // Worked out from the remembered size, so switching back and forth adds no rounding error:
        // 14 becomes 18, then 14 again.
        text->fontSize = large ? static_cast<int>(std::lround(static_cast<float>(size) * kLarger)) : size;
    }
}

}  // namespace railhop
