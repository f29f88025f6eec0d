#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class RigidBody;
}

namespace railhop {

// The title screen's train, rolling round its line: the drive eases towards
// a fixed torque on the wheel bodies and stops pushing while the train runs
// at its speed cap or faster. Enabled by the camera when the intro ends.
class MenuTrainMovement : public engine::Behaviour {
public:
    // How fast the drive closes on its target torque, per second.
    static constexpr float kTorqueEaseRate = 0.01f;

    std::vector<engine::RigidBody*> _WheelRigidBodys;
    std::int32_t _iConstantForMoveVelocity = 0;
    float _fTrainMoveVelocity = 0;
    float currentMaxSpeed = 0;  // speed units
    float m_fTrainSpeed = 0;    // speed units, of the first wheel body

    void fixedUpdate() override;

private:
    void UpdateWheelRigidBodies();
};

}  // namespace railhop
