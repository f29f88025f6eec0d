/*
 * Switches two lists of objects on and off when a collider named "Engine" enters; one in both
 * lists ends inactive, as disabling runs last.
 */
#include "game/gameplay/path_enabler_qov.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace railhop {

void PathEnabler_qov::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Engine") return;
    for (engine::GameObject* path : EnablePaths) {
        if (path) path->setActive(true);
    }
    for (engine::GameObject* path : DisablePaths) {
        if (path) path->setActive(false);
    }
}

}  // namespace railhop
