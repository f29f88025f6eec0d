/*
 * Hands the fixed camera point's pointer to the clone map for remapping.
 */
#include "game/train/train_static_camera.h"

#include "engine/core/clone_map.h"

namespace railhop {

void TrainStaticCamera::remapReferences(const engine::CloneMap& map) { map.remap(_staticCameraTransform); }

}  // namespace railhop
