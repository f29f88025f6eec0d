#include "game/cameras/falling_snow.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace railhop {

void FallingSnow::lateUpdate() {
    if (!_camera) return;
    fallen_ = std::fmod(fallen_ + fallSpeed * time().deltaTime, tile.y);
    const engine::Vec3 eye = _camera->position();
    // The tile the camera is in; the mesh reaches a whole tile beyond it every way.
    const engine::Vec3 corner =
        engine::Vec3(std::floor(eye.x / tile.x), std::floor(eye.y / tile.y), std::floor(eye.z / tile.z)) * tile;
    transform().setPosition(corner - tile + engine::Vec3(0, -fallen_, 0));
}

}  // namespace railhop
