/*
 * Keeps the button's resting scale in mv_ButtonScale, which a press shrinks from and a release
 * sets anew.
 */
#include "game/services/ui_button_click_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"

namespace railhop {

void UIButtonClickAnimation::start() {
    MainVal = mv_ButtonScale = transform().localScale();
    mv_ButtonScaleHAlt = engine::Vec3(1.2f);
    mv_ButtonScaleHorn = engine::Vec3(1.5f);
}

void UIButtonClickAnimation::onPointerDown(engine::PointerEvent&) {
    // A spring still running from the last release would undo the press.
    if (auto* tweens = runtime().system<engine::TweenSystem>(); tweens && release_) tweens->cancel(release_);
    // Taken from the resting scale, not the current one, so quick presses do not add up: 1 always
    // gives 0.8.
    transform().setLocalScale(mv_ButtonScale - engine::Vec3(kPressShrink));
}

void UIButtonClickAnimation::onPointerUp(engine::PointerEvent&) {
    const std::string& name = gameObject().name();
    const engine::Vec3 target = name == "Halt" ? mv_ButtonScaleHAlt : name == "Horn" ? mv_ButtonScaleHorn : MainVal;
    // Stored before the spring runs, so a press in mid-spring starts from the final size; Horn
    // then shrinks from 1.5 to 1.3.
    mv_ButtonScale = target;
    auto* tweens = runtime().system<engine::TweenSystem>();
    if (!tweens) {
        transform().setLocalScale(target);
        return;
    }
    release_ = tweens->scale(gameObject(), target, kReleaseSeconds).setEase(engine::Ease::EaseOutBack).setRealTime().id();
}

}  // namespace railhop
