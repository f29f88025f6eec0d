#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// Turns its object about its own axes at a steady rate, whatever the frame rate.
class rotateComponent : public engine::Behaviour {
public:
    float xx = 0;  // degrees per second about local x
    float yy = 0;
    float zz = 0;
    float speed = 1;  // multiplies all three

    void update() override;
};

}  // namespace railhop
