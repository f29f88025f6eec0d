#pragma once

#include "engine/core/behaviour.h"
#include "game/core/enums.h"

namespace railhop {

// Marks a tutorial trigger volume; the locomotive's trigger handler reads it.
class InstructionTriggerScript : public engine::Behaviour {
public:
    e_INSTRUCTION_TRIGGER mTriggerState = e_INSTRUCTION_TRIGGER::NoTrigger;
};

}  // namespace railhop
