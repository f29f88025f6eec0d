/*
 * A collider shaped as a sphere, with a radius of 0.5 unless the constructor is given another.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_;
};

}  // namespace engine
