#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace railhop {

// Blinks its UI image between two colours every half second.
class glowingA : public engine::Behaviour {
public:
    int colorTag = 0;
    float f_timer = 0;
    float f_Targettimer = 0.5f;
    engine::Color _color1{1, 1, 1, 1};
    engine::Color _color2{1, 1, 1, 1};

    void update() override;
};

}  // namespace railhop
