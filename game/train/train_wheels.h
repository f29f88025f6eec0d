#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace railhop {

// Turns the visible wheels with the physics wheels, each physics step.
class TrainWheels : public engine::Behaviour {
public:
    std::vector<engine::Transform*> _WheelColliders;
    std::vector<engine::Transform*> _Wheels;

    // The roll of a wheel about its own X axis, over the whole turn (-180..180].
    static float RollAngle(const engine::Transform& wheel);

    void start() override;
    void fixedUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // Each visible wheel's own Y and Z angles, taken before the first frame:
    // read back after a roll past a quarter turn they would come out folded.
    std::vector<engine::Vec2> _ownTurn;
};

}  // namespace railhop
