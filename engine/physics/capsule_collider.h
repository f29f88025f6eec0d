#pragma once

#include "engine/physics/collider.h"

namespace engine {

// A cylinder with round caps along `direction`; `height` runs cap to cap.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2, Axis direction = Axis::Y)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return direction_; }
    void setDirection(Axis direction);
    ColliderShape shape() const override;

private:
    float radius_;
    float height_;
    Axis direction_;
};

}  // namespace engine
