#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// Which kind of input the input manager beside it saw this frame.
class StatusUI : public engine::Behaviour {
public:
    static constexpr int kNone = -1;
    static constexpr int kTouches = 1;
    static constexpr int kMouse = 2;

    int currentInput = kNone;
};

}  // namespace railhop
