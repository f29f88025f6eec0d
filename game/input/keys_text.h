#pragma once

#include "engine/core/behaviour.h"

namespace railhop {

// Writes what the keys do, a few to a line, into its object's text (the
// pause panel's list), and again whenever the keys are rebound.
class KeysText : public engine::Behaviour {
public:
    int perLine = 3;

    void update() override;

private:
    int shown_ = -1;  // the bindings' revision written
};

}  // namespace railhop
