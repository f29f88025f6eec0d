#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// An endless pulse: the object scales to 1 + newChangeValue and back, on
// real time, from its first frame on.
class ButtonScaleAnim : public engine::Behaviour {
public:
    float timeForAnim = 0.2f;
    float newChangeValue = 0.1f;

    void start() override;
};

}  // namespace railhop
