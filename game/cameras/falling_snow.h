#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace railhop {

// Snow falling around the camera without an object per flake: the mesh on
// this object is a box of flakes repeated tile by tile (3 x 3 x 3 tiles of
// `tile`), so moving it by whole tiles after the camera and letting it sink
// through one tile height again and again shows the same endless snowfall.
class FallingSnow : public engine::Behaviour {
public:
    engine::Transform* _camera = nullptr;  // set by the scene
    engine::Vec3 tile{30, 20, 30};         // the repeat of the flakes' pattern, metres
    float fallSpeed = 1.4f;                // metres a second

    void lateUpdate() override;

private:
    float fallen_ = 0;  // within one tile height
};

}  // namespace railhop
