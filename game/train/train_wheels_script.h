#pragma once

#include "engine/core/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class RigidBody;
}

namespace railhop {

class DrivingSession;

// On each wheel body: the drag that brakes the train, by game state and brake.
class TrainWheelsScript : public engine::Behaviour {
public:
    // The level being played, whose brake this follows; none in the front-end scenes.
    DrivingSession* _session = nullptr;
    float f_DragSpeed = 0.5f;

    struct DragInputs {
        bool hasManager = true;  // false in the front-end scenes
        eGAME_STATE state = eGAME_STATE::GamePlay;
        bool brake = false;
        float pressure = 0;  // of the latest touch
        float currentDrag = 0;
        float deltaTime = 0;
    };
    float DragFor(const DragInputs& in) const;

    void start() override;
    void fixedUpdate() override;

private:
    engine::RigidBody* _body = nullptr;
};

}  // namespace railhop
