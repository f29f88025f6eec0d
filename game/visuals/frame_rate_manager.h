#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// Asks for 60 frames per second.
class FrameRateManager : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;

    void awake() override;
};

}  // namespace railhop
