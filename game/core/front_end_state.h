#pragma once

#include <string>

#include "engine/core/shared_state.h"

namespace railhop {

// What the level selection leaves for the gameplay scene. Static; the level
// selection's handler inherits it, so the game reads it under that name
// (LevelSelectionHandler::PlayingTheme).
struct LevelSelectionRecord {
    // The theme scene of the level last started from the level selection;
    // Retry plays it again.
    static inline std::string PlayingTheme;
    static inline engine::SharedState<&PlayingTheme> PlayingThemeReset;
    // Set by the gameplay manager: false when a level starts, true when the
    // completion panel shows its stars.
    static inline bool FromComplete = false;
    static inline engine::SharedState<&FromComplete> FromCompleteReset;
};

}  // namespace railhop
