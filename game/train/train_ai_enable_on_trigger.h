#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class PathMover;
}

namespace railhop {

class AIWayPointMovement;

// On a start volume: sets off a computer-driven train, or else road vehicles.
class TrainAIEnableOnTrigger : public engine::Behaviour {
public:
    AIWayPointMovement* _TrainAIScript = nullptr;
    std::vector<engine::PathMover*> _CarsAIScript;

    void OnTriggerToEnableAIMovement();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace railhop
