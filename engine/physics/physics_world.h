#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

class Collider;
class GameObject;
class RailSegment;
class RailVehicle;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;

    GameObject& gameObject() const;
    RigidBody* rigidBody() const;
};

// The collision world and the rail solver. Each fixed step: consists move
// along the rails, free bodies are simulated, then trigger and contact
// events go out in a fixed order. Register it before scenes load; components
// find it through the runtime.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const Vec3& gravity() const;
    void setGravity(const Vec3& gravity);

    void fixedStep(float dt) override;

    // The first collider along the ray; `direction` need not be unit length.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool hitTriggers = true);

    struct Impl;

private:
    friend class Collider;
    friend class RigidBody;
    friend class RailSegment;
    friend class RailVehicle;

    void add(Collider& collider);
    void remove(Collider& collider);
    void changed(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(RailSegment& segment);
    void remove(RailSegment& segment);
    void add(RailVehicle& vehicle);
    void remove(RailVehicle& vehicle);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
