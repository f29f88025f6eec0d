#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics_events.h"

namespace engine {
class GameObject;
}

namespace railhop {

// A trigger volume that switches track sections as the locomotive passes.
class PathEnabler_qov : public engine::Behaviour, public engine::PhysicsEvents {
public:
    std::vector<engine::GameObject*> EnablePaths;
    std::vector<engine::GameObject*> DisablePaths;

    // Only the locomotive's collider (named "Engine") counts; every pass.
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace railhop
