#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
struct Material;
}

namespace railhop {

// Scrolls its material's texture along u and/or v.
class UVMapping : public engine::Behaviour {
public:
    engine::Material* _Material = nullptr;  // empty: the object's renderer's own material
    float mf_XSpeed = 0;                    // texture offset per second
    float mf_YSpeed = 0;
    bool mb_IsXMovement = false;
    bool mb_IsYMovement = false;
    engine::Vec2 Val{0};

    void start() override;
    void update() override;
};

}  // namespace railhop
