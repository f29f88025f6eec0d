/*
 * Copies a set of pose flags into the animator's bool parameters, on request rather than every
 * frame. The flags are set first and _changeState raised after them; the next update sends them
 * all through ChangeState and lowers the request.
 */
#include "game/train/character_anim_selector.h"

#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace railhop {

// Clears the flags alone: the animator keeps its pose until ChangeState runs, and _changeState is
// left as it is.
void CharacterAnimSelector::SetAllStateFalse() {
    for (bool* flag : {&run, &walk, &dead, &idle, &dancing, &sitting, &crouch, &climbingRope, &shoot, &walkWithGun,
                       &psycoRun, &slowRun, &sitOnRoad, &yelling, &talkingOnPhone, &girlTalking, &tellingSecret,
                       &hanging, &NormalWalk}) {
        *flag = false;
    }
}

void CharacterAnimSelector::ChangeState() {
    if (!_animator) return;
    // Some parameters differ from their flag's name: walkWithGun drives "WithGun" and sitOnRoad
    // drives "SittingOnRoad". False values are sent too, since that is what switches the former
    // pose's parameter off.
    const std::pair<const char*, bool> parameters[] = {
        {"WithGun", walkWithGun},     {"ClimbingRope", climbingRope},
        {"Dancing", dancing},         {"Sitting", sitting},
        {"PsycoRun", psycoRun},       {"TalkingOnPhone", talkingOnPhone},
        {"GirlTalking", girlTalking}, {"TellingSecret", tellingSecret},
        {"SittingOnRoad", sitOnRoad}, {"Yelling", yelling},
        {"Hanging", hanging},         {"Run", run},
        {"Walk", walk},               {"Dead", dead},
        {"Idle", idle},               {"Crouch", crouch},
        {"Shoot", shoot},             {"SlowRun", slowRun},
        {"NormalWalk", NormalWalk},
    };
    for (const auto& [name, value] : parameters) _animator->setBool(name, value);
}

void CharacterAnimSelector::start() {
    _animator = gameObject().getComponent<engine::Animator>();
    _renderer = gameObject().getComponent<engine::MeshRenderer>();
}

void CharacterAnimSelector::update() {
    if (!_changeState) return;
    ChangeState();
    _changeState = false;
}

}  // namespace railhop
