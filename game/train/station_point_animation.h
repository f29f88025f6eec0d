#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace railhop {

// The station's stopping marker pulses towards _ToColor and back.
class StationPointAnimation : public engine::Behaviour {
public:
    engine::Color _ToColor;
    float _Time = 1;

    void start() override;
};

}  // namespace railhop
