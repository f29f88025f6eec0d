/*
 * Converts between local and world poses by walking up the parents.
 */
#include "engine/physics/world_entries.h"

#include "engine/core/transform.h"

namespace engine::detail {

Pose worldPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose up = worldPose(*t.parent());
    // Under an unrotated parent at x 10 with scale 2, local x 3 lands at 10 + 2 x 3 = 16.
    return {up.position + up.rotation * (up.scale * t.localPosition()), up.rotation * t.localRotation(),
            up.scale * t.localScale()};
}

void setWorldPose(Transform& t, const Vec3& position, const Quat& rotation) {
    const Transform* parent = t.parent();
    if (!parent) {
        t.setLocalPosition(position);
        t.setLocalRotation(rotation);
        return;
    }
    const Pose up = worldPose(*parent);
    // The division below needs a nonzero scale on each axis, so the transform's own world setters
    // take over here.
    if (up.scale.x == 0 || up.scale.y == 0 || up.scale.z == 0) {
        t.setPosition(position);
        t.setRotation(rotation);
        return;
    }
    const Quat back = glm::inverse(up.rotation);
    // Undoes worldPose step by step: (16 - 10) / 2 = 3.
    t.setLocalPosition(back * (position - up.position) / up.scale);
    t.setLocalRotation(back * rotation);
}

int depthOf(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace engine::detail
