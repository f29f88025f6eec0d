#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// A turntable's base: turns about its own up axis while enabled.
class CenterBaseRotation : public engine::Behaviour {
public:
    float f_RotationSpeed = 10;  // degrees per second

    void update() override;
};

}  // namespace railhop
