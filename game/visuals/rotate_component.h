#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// Turns its object about its own axes. The step per frame is fixed from the
// first frame's time, so the turning speed follows the frame rate.
class rotateComponent : public engine::Behaviour {
public:
    float xx = 0;  // degrees per second about local x, before the first frame
    float yy = 0;
    float zz = 0;
    float speed = 1;

    void start() override;
    void update() override;
};

}  // namespace railhop
