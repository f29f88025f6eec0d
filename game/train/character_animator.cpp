/*
 * Boils five state requests down to one and passes it to the animator that start finds on the same
 * object. update waits for changeState, then ChangeState picks the winner, sends all five
 * parameters and clears the requests.
 */
#include "game/train/character_animator.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"

namespace railhop {

void CharacterAnimator::onEnable() {
    if (!_characterAnim) _characterAnim = this;
}

void CharacterAnimator::onDisable() {
    if (_characterAnim) _characterAnim = nullptr;
}

void CharacterAnimator::start() { _self = gameObject().getComponent<engine::Animator>(); }

void CharacterAnimator::update() {
    if (changeState) ChangeState();
}

void CharacterAnimator::ChangeState() {
    // One state stays, the first that is set in priority order.
    bool* const byPriority[] = {&walk, &run, &sit, &drive, &idle};
    bool kept = false;
    // With run and idle both set, run comes first and stays, while idle is cleared.
    for (bool* flag : byPriority) {
        if (*flag && !kept) {
            kept = true;
        } else {
            *flag = false;
        }
    }
    if (_self) {
        _self->setBool("Idle", idle);
        _self->setBool("Walk", walk);
        _self->setBool("Run", run);
        _self->setBool("Sit", sit);
        _self->setBool("Drive", drive);
    }
    // The flags are requests for one change, so they are cleared after sending; the animator holds
    // the chosen state.
    changeState = walk = idle = run = sit = drive = false;
}

}  // namespace railhop
