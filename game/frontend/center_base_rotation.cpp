/*
 * Turns the object by adding speed times frame time to its local y angle on each update.
 */
#include "game/frontend/center_base_rotation.h"

#include "engine/core/transform.h"

namespace railhop {

void CenterBaseRotation::update() {
    engine::Transform& t = transform();
    engine::Vec3 angles = t.localEulerAngles();
    angles.y += f_RotationSpeed * time().deltaTime;
    t.setLocalEulerAngles(angles);
}

}  // namespace railhop
