/*
 * Compares the star's index with the saved star count of its level and swaps sprite and color to
 * match.
 */
#include "game/frontend/level_marker_star.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/saved_progress.h"

namespace railhop {

void LevelMarkerStar::onEnable() {
    auto* look = gameObject().getComponent<engine::SpriteRenderer>();
    auto* prefs = runtime().system<engine::Preferences>();
    if (!look || !prefs) return;
    // With 2 stars saved, indexes 0 and 1 are earned and 2 is not; a missing record counts as 0.
    const bool earned = index < prefs->store().getInt(starsGainedInLevelKey(level), 0);
    look->sprite = earned ? earnedSprite : emptySprite;
    look->color = earned ? earnedColor : emptyColor;
}

}  // namespace railhop
