/*
 * Starts one linear, back-and-forth colour tween that then runs without an update here. Without a
 * tween system the object keeps its colour.
 */
#include "game/train/station_point_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"

namespace railhop {

void StationPointAnimation::start() {
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        tweens->color(gameObject(), _ToColor, _Time).setEase(engine::Ease::Linear).setLoop(engine::Loop::PingPong);
    }
}

}  // namespace railhop
