#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/physics_events.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace railhop {

class DrivingSession;
class TriggerPropertiesForTrain;

// On every collider object of the train. The locomotive's (IsEngine) reads
// the track's trigger volumes; every one turns a contact with an obstacle
// into a crash.
class TrainCollisionHandler : public engine::Behaviour, public engine::PhysicsEvents {
public:
    // The level being played, told of every volume passed and of a crash.
    DrivingSession* _session = nullptr;
    bool IsEngine = false;
    bool mb_IsStationTriggered = false;
    TriggerPropertiesForTrain* _TriggerScript = nullptr;
    engine::Collider* _cCollider = nullptr;
    std::string _sObstacleTag = "Obstacle";
    engine::GameObject* _Particle = nullptr;  // template of the crash effect

    void DisableCollider();
    void lFailCall();
    void CreateParticleOnCollision(const engine::Vec3& pos);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnInstructionTrigger(engine::Collider& other);
};

}  // namespace railhop
