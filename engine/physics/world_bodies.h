#pragma once

// The bodies of the world: built in Bullet when their mode or settings
// change, given the game's pushes before each step and read back after it.
// Free bodies (dynamic ones and derailed consists) are simulated; kinematic
// bodies and those on the rails are held where their transforms put them.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/world_entries.h"

namespace engine::detail {

class WorldBodies {
public:
    BodyEntry& add(std::unique_ptr<BodyEntry> entry);
    void erase(const BodyEntry& entry);
    const std::vector<std::unique_ptr<BodyEntry>>& all() const { return bodies_; }

    // Rebuilds those whose mode or settings changed, or that were marked dirty.
    void rebuild(BulletScene& bullet);
    // Forces, velocities, drag and gravity for free bodies, transforms for
    // the rest; then the game's pushes are cleared.
    void push(BulletScene& bullet, const Vec3& gravity, float dt);
    // After the step: poses of free bodies, parents first, and the
    // velocities of every body not on the rails.
    void readBack(BulletScene& bullet);

private:
    static void pushFree(BulletScene& bullet, BodyEntry& entry, const Vec3& gravity, float dt);

    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<BodyEntry*> poseOrder_;  // parents before children
};

// A body that is not simulated, with its colliders, put where the transforms
// say.
void moveHeld(BulletScene& bullet, BodyEntry& entry);

}  // namespace engine::detail
