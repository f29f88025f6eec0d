/*
 * Sets the runtime's target frame rate when the component wakes.
 */
#include "game/visuals/frame_rate_manager.h"

#include "engine/core/runtime.h"

namespace railhop {

void FrameRateManager::awake() { runtime().time().targetFrameRate = kTargetFrameRate; }

}  // namespace railhop
