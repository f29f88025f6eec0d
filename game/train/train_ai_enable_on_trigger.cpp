/*
 * Sets off other traffic when called: if a train script is set, it gets its start flag and the
 * cars stay put; otherwise each non-null path mover is started.
 */
#include "game/train/train_ai_enable_on_trigger.h"

#include "engine/core/clone_map.h"
#include "engine/tween/path_mover.h"
#include "game/train/ai_way_point_movement.h"

namespace railhop {

void TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement() {
    if (_TrainAIScript) {
        _TrainAIScript->mb_IsStart = true;
        return;
    }
    for (engine::PathMover* car : _CarsAIScript) {
        if (car) car->startMove();
    }
}

void TrainAIEnableOnTrigger::remapReferences(const engine::CloneMap& map) {
    map.remap(_TrainAIScript);
    for (auto*& c : _CarsAIScript) map.remap(c);
}

}  // namespace railhop
