/*
 * Keeps a box's full size and hands it out unscaled, reporting each change through shapeChanged().
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace engine
