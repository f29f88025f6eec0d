#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// Keeps its object across scene loads.
class DontDestroy : public engine::Behaviour {
public:
    void awake() override;
};

}  // namespace railhop
