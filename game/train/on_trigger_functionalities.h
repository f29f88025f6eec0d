#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
}

namespace railhop {

// Scenery that a trigger moves: the two arms of a level-crossing gate.
class OnTriggerFunctionalities : public engine::Behaviour {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    std::vector<engine::GameObject*> _ArrayOfGameObjects;  // [0] and [1] are the gate arms

    void OnTriggered();
    void OnHornTriggerEnter();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace railhop
