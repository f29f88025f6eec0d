#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/world_link.h"

namespace engine {

namespace detail {
struct BodyEntry;
class Consist;
class WorldBodies;
class WorldRails;
}

enum class RigidBodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidBodyConstraints operator|(RigidBodyConstraints a, RigidBodyConstraints b) {
    return static_cast<RigidBodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(RigidBodyConstraints set, RigidBodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// A body the physics moves: the colliders on its object and on children
// without a body of their own move with it. A body of a RailVehicle is held
// by the rails; otherwise it is free (simulated) or, when kinematic, follows
// its transform and pushes what it meets.
//
// Forces and torques added between fixed steps act during the next step and
// are then cleared. On the rails a torque about a wheel's X axis drives the
// consist with force = torque / wheel radius along the wheel's facing, and
// constraints and the kinematic flag wait until the body is free.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    float mass = 1;
    // What a body free to move weighs at least, so that Bullet and the rail solver never divide by zero.
    static constexpr float kMinMass = 1e-7f;
    float drag = 0;          // 1/s: each step the speed is divided by (1 + dt x drag)
    // On the rails: a force of this x mass x g against the motion, which
    // brings a coasting consist to rest and holds it there against any
    // smaller push (a train's wheels on its rails: about 0.002 to 0.005).
    float rollingResistance = 0;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7;  // rad/s; on the rails it bounds speed at this x wheel radius
    bool useGravity = true;
    bool isKinematic = false;
    RigidBodyConstraints constraints = RigidBodyConstraints::None;

    // World space. On the rails: consist speed along the track tangent here,
    // and for a wheel its spin (speed / radius) about its X axis.
    const Vec3& velocity() const { return velocity_; }
    void setVelocity(const Vec3& velocity);
    const Vec3& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& angularVelocity);

    void addForce(const Vec3& force);
    void addRelativeForce(const Vec3& force);
    void addTorque(const Vec3& torque);
    void addRelativeTorque(const Vec3& torque);

    bool isOnRails() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::Consist;
    friend class detail::WorldBodies;
    friend class detail::WorldRails;

    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 force_{0, 0, 0};   // world space, until the next step
    Vec3 torque_{0, 0, 0};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    WorldLink<detail::BodyEntry> link_;
};

}  // namespace engine
