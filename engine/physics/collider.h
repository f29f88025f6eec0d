#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/world_link.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct ColliderProxy;
class TouchEvents;
}

enum class Axis { X, Y, Z };

// What a collider is, in the collider object's space before its scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};  // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, end to end
    Axis axis = Axis::Y;  // capsule
};

// A volume in the collision world. Without a rigid body above it in the
// hierarchy it is static (moving it still moves it); under a body it moves
// with that body. Two colliders meet only when at least one of them moves
// with a body. A trigger reports overlaps, with solids and other triggers
// alike, and pushes nothing; events come per pair of colliders. Disabling
// it, or deactivating its object, takes it out of the world at once and ends
// its overlaps without leave events.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    // The enabled body on this object or the nearest parent, if any.
    RigidBody* attachedRigidBody() const;
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class detail::TouchEvents;
    bool trigger_ = false;
    Vec3 center_{0, 0, 0};
    WorldLink<detail::ColliderProxy> link_;
};

}  // namespace engine
