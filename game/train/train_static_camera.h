#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

namespace railhop {

// Marks a static-camera entry volume; the transform is the fixed camera point.
class TrainStaticCamera : public engine::Behaviour {
public:
    engine::Transform* _staticCameraTransform = nullptr;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace railhop
