#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Transform;
}

namespace railhop {

// A computer-driven train: runs its waypoints once at constant speed after
// its start trigger, and only while the game is being played.
class AIWayPointMovement : public engine::Behaviour {
public:
    bool mb_IsStart = false;
    bool mb_IsOrientToPath = false;
    std::vector<engine::Transform*> _WayPoints;
    float mf_Speed = 2;
    float _fWayPointRadius = 1;
    std::int32_t waypointID = 0;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Transform* _transform = nullptr;
};

}  // namespace railhop
