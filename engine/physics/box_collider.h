/*
 * A box collider given by its full edge lengths in the object's own space; they are stored
 * unchecked.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(const Vec3& size = {1, 1, 1}) : size_(size) {}

    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    ColliderShape shape() const override;

private:
    Vec3 size_;
};

}  // namespace engine
