/*
 * Builds the size list once, on first call; stepping through it relies on ascending areas.
 */
#include "game/settings/game_settings.h"

namespace railhop {

const std::vector<WindowSize>& windowSizes() {
    static const std::vector<WindowSize> sizes = {
        {1024, 640}, {1280, 800}, {1440, 900}, {1680, 1050}, {1920, 1200}, {2560, 1600},
    };
    return sizes;
}

}  // namespace railhop
