/*
 * Runs the action selected by mTriggerState, then resets the state to None, so a further trigger
 * does nothing until the state is set again. The gate action animates the arms through the tween
 * system.
 */
#include "game/train/on_trigger_functionalities.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"

namespace railhop {

void OnTriggerFunctionalities::OnTriggered() {
    if (mTriggerState == eTRIGGER_STATE::HornGateClose) OnHornTriggerEnter();
    mTriggerState = eTRIGGER_STATE::None;
}

void OnTriggerFunctionalities::OnHornTriggerEnter() {
    auto* tweens = runtime().system<engine::TweenSystem>();
    if (!tweens) return;
    // Both bounds matter: a shorter list is accepted, and entries after the second are not moved.
    for (size_t i = 0; i < 2 && i < _ArrayOfGameObjects.size(); ++i) {
        if (engine::GameObject* arm = _ArrayOfGameObjects[i]) {
            tweens->rotate(*arm, {0, 0, 0}, 1, engine::Axes::X).setEase(engine::Ease::Linear);
        }
    }
}

void OnTriggerFunctionalities::remapReferences(const engine::CloneMap& map) {
    for (auto*& o : _ArrayOfGameObjects) map.remap(o);
}

}  // namespace railhop
