#pragma once

// The Bullet side of the physics world. Only engine/physics files include
// this; Bullet's own headers stay inside bullet_scene.cpp and
// bullet_owners.cpp.

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/world_entries.h"

namespace engine::detail {

struct ContactRecord {
    ColliderProxy* a = nullptr;
    ColliderProxy* b = nullptr;
    Vec3 onA{0};
    Vec3 onB{0};
    Vec3 normalOnB{0};  // from b towards a
    float distance = 0;  // negative while overlapping
};

struct RayRecord {
    ColliderProxy* proxy = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

// What a free body gets for the coming step.
struct FreePush {
    Vec3 force{0};
    Vec3 torque{0};
    const Vec3* velocity = nullptr;  // set by game code since the last step
    const Vec3* angularVelocity = nullptr;
    float linearKeep = 1;  // share of the speed that drag leaves
    float angularKeep = 1;
    Vec3 gravity{0};
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // A static collider, or a trigger riding on a body.
    void addOwnObject(ColliderProxy& proxy, const Pose& pose);
    void dropOwnObject(ColliderProxy& proxy);
    void moveOwnObject(ColliderProxy& proxy, const Pose& pose);

    // (Re)builds the body from its solid colliders and re-adds its triggers.
    void buildBody(BodyEntry& body, const Pose& pose, const Vec3& velocity, const Vec3& angularVelocity);
    void dropBody(BodyEntry& body);
    void moveBody(BodyEntry& body, const Pose& pose);
    void pushFree(BodyEntry& body, const FreePush& push);
    // After a step; the angular speed is held to `maxAngularVelocity`.
    void readBody(BodyEntry& body, float maxAngularVelocity, Vec3& position, Quat& rotation, Vec3& velocity,
                  Vec3& angularVelocity);

    void step(float dt);
    // Contacts again, for objects moved since the step.
    void collide();
    void contacts(std::vector<ContactRecord>& out) const;
    std::optional<RayRecord> raycast(const Vec3& from, const Vec3& to, bool hitTriggers) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine::detail
