/*
 * Keeps the pose flags as public fields for other code to set, next to the request flag that makes
 * update send them to the animator. The flags are independent, so setting one does not clear
 * another.
 */
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace railhop {

// A passenger's pose: each flag drives the animation parameter of its name.
class CharacterAnimSelector : public engine::Behaviour {
public:
    bool run = false;
    bool walk = false;
    bool dead = false;
    bool idle = false;
    bool dancing = false;
    bool sitting = false;
    bool crouch = false;
    bool climbingRope = false;
    bool shoot = false;
    bool walkWithGun = false;
    bool psycoRun = false;
    bool slowRun = false;
    bool sitOnRoad = false;
    bool yelling = false;
    bool talkingOnPhone = false;
    bool girlTalking = false;
    bool tellingSecret = false;
    bool hanging = false;
    bool NormalWalk = false;
    // Raise this after changing flags; without it update sends nothing. It is lowered again once
    // the flags are sent.
    bool _changeState = false;
    // Looked up on the same object in start, and null when that object has no animator.
    engine::Animator* _animator = nullptr;
    engine::MeshRenderer* _renderer = nullptr;

    void SetAllStateFalse();
    void ChangeState();

    void start() override;
    void update() override;
};

}  // namespace railhop
