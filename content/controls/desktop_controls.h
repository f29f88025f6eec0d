#pragma once

#include <vector>

#include "engine/ui/control_bindings.h"

namespace railhop::content {

// The keyboard and game-controller bindings of the driving controls, by the
// game's names of the HUD's controls.
const std::vector<engine::ControlBinding>& desktopControls();

}  // namespace railhop::content
