/*
 * Starts one looping scale tween with the component: the default newChangeValue of 0.1 gives a
 * target scale of 1.1, and without a tween system nothing moves.
 */
#include "game/services/button_scale_anim.h"

#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"

namespace railhop {

void ButtonScaleAnim::start() {
    auto* tweens = runtime().system<engine::TweenSystem>();
    if (!tweens) return;
    tweens->scale(gameObject(), engine::Vec3(1 + newChangeValue), timeForAnim)
        .setEase(engine::Ease::Linear)
        .setLoop(engine::Loop::PingPong)
        .setRealTime();
}

}  // namespace railhop
