/*
 * At start, swaps the box collider of a junction volume for a sphere trigger.
 */
#include "game/train/trigger_properties_for_train.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"

namespace railhop {

void TriggerPropertiesForTrain::start() {
    if (mTriggerState != eTRIGGER_STATE::DirectionChangeEnable) return;
    auto* box = gameObject().getComponent<engine::BoxCollider>();
    // Without an enabled-state swap to make, no sphere is added either.
    if (!box) return;
    box->setEnabled(false);
    auto& sphere = gameObject().addComponent<engine::SphereCollider>(1.5f);
    sphere.setTrigger(true);
}

}  // namespace railhop
