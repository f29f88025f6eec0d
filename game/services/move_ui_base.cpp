/*
 * Turns the element's flags into tweens. On waking, a sliding element has its resting coordinate
 * stored in _val and is then moved aside, so that showing it means tweening back to _val.
 * CallStart begins the scale, fade and move tweens and hands over to Call for the slide; Reverse
 * starts the way out with its own delay. Without a tween system these calls do nothing.
 */
#include "game/services/move_ui_base.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace railhop {

engine::TweenSystem* MoveUIBase::tweens() const { return runtime().system<engine::TweenSystem>(); }

// Every tween of the element: its easing, real time, and the element's loop
// type where it loops.
engine::Tween MoveUIBase::Shape(engine::Tween tween, float delaySeconds, bool looped) const {
    tween.setDelay(delaySeconds).setEase(effectType).setRealTime();
    if (looped) tween.setLoop(loopType);
    return tween;
}

// Zero in these fields means unset and is replaced here. For example, an element at x = 3 with
// addValue 10 and left set keeps 3 in _val and is placed at -7; Call later slides it back to 3.
void MoveUIBase::awake() {
    engine::Transform& t = transform();
    if (_val == 0) _val = t.localScale().x - 0.5f;
    if (addValue == 0) addValue = 1;
    if (alphaVal == 0) alphaVal = 1;
    if (time == 0) time = 1;

    engine::Vec3 p = t.position();
    if (xDir) {
        _val = p.x;
        p.x = left ? p.x - static_cast<float>(addValue) : p.x + static_cast<float>(addValue);
    }
    if (yDir) {
        _val = p.y;
        p.y = up ? p.y + static_cast<float>(addValue) : p.y - static_cast<float>(addValue);
    }
    if (xDir || yDir) t.setPosition(p);

    // Has to follow the code above, because the tweens aim at _val and use the time filled in
    // there.
    if (directPlay) CallStart();

    if (IsText && alphaFade) {
        if (auto* text = gameObject().getComponent<engine::UiText>()) {
            text->color = _textColor;
            text->color.a = 0;
        }
    } else if (auto* image = gameObject().getComponent<engine::UiImage>()) {
        _textColor = image->color;
    }
}

// A missing component reads as 0, so a fade still has a starting value.
float MoveUIBase::FadeAlpha() const {
    if (IsText) {
        const auto* text = gameObject().getComponent<engine::UiText>();
        return text ? text->color.a : 0;
    }
    const auto* image = gameObject().getComponent<engine::UiImage>();
    return image ? image->color.a : 0;
}

void MoveUIBase::SetFadeAlpha(float alpha) {
    if (IsText) {
        if (auto* text = gameObject().getComponent<engine::UiText>()) text->color.a = alpha;
    } else if (auto* image = gameObject().getComponent<engine::UiImage>()) {
        image->color.a = alpha;
    }
}

void MoveUIBase::TextFade(float v) { SetFadeAlpha(v); }
void MoveUIBase::SpriteFade(float v) { SetFadeAlpha(v); }
void MoveUIBase::OnTextFadeComplete() { SetFadeAlpha(alphaVal); }
void MoveUIBase::OnSpriteFadeComplete() { SetFadeAlpha(alphaVal); }
void MoveUIBase::OnTextFadeReverseComplete() { SetFadeAlpha(0); }
void MoveUIBase::OnSpriteFadeReverseComplete() { SetFadeAlpha(0); }

void MoveUIBase::CallStart() {
    engine::TweenSystem* tw = tweens();
    if (!tw) return;
    engine::GameObject& o = gameObject();
    // Read before popup shrinks the element, since this is the size it grows back to.
    const engine::Vec3 s = transform().localScale();
    if (popup) {
        // Here _val is read as a scale, so it must not hold a slide's coordinate. An element of
        // scale 1 with _val unset starts at 0.5 and grows to 1.
        transform().setLocalScale({_val, _val, s.z});
        Shape(tw->scale(o, s, time, engine::Axes::XY), delay, true);
    }
    if (scale) Shape(tw->scale(o, s - engine::Vec3(0.5f, 0.5f, 0), time, engine::Axes::XY), delay, true);
    if (scaleF) Shape(tw->scale(o, engine::Vec3(1, 1, s.z), time, engine::Axes::XY), delay, true);
    if (alphaFade) {
        const bool text = IsText;
        // The fade ends a tenth of a second before the other tweens: time 1 gives 0.9, and a time
        // under 0.1 gives 0 instead of a negative length.
        auto fade = tw->value(o, FadeAlpha(), alphaVal, std::max(0.0f, time - 0.1f), [this, text](float v) {
            text ? TextFade(v) : SpriteFade(v);
        });
        // Not looped, and the completion call sets the alpha to exactly alphaVal.
        Shape(fade, delay, false).setOnComplete([this, text] { text ? OnTextFadeComplete() : OnSpriteFadeComplete(); });
    }
    if (moveToPos) Shape(tw->move(o, _pos, time), delay, true);
    // A fading element does not start its slide from here; Call or CallWithReverse has to be used
    // for that.
    if (!alphaFade) Call();
}

void MoveUIBase::Call() {
    engine::TweenSystem* tw = tweens();
    if (!tw) return;
    if (xDir) Shape(tw->moveX(gameObject(), _val, time), delay, true);
    if (yDir) Shape(tw->moveY(gameObject(), _val, time), delay, true);
}

void MoveUIBase::Reverse() {
    engine::TweenSystem* tw = tweens();
    if (!tw) return;
    engine::GameObject& o = gameObject();
    // One unit off the place, however far the element came from.
    if (xDir) Shape(tw->moveX(o, left ? _val - 1 : _val + 1, time), revdelay, true);
    // With up set and _val at 5 the element leaves towards 6, otherwise towards 4.
    if (yDir) Shape(tw->moveY(o, up ? _val + 1 : _val - 1, time), revdelay, true);
    if (alphaFade) {
        const bool text = IsText;
        const float to = text ? 0.0f : _textColor.a;
        auto fade = tw->value(o, FadeAlpha(), to, time, [this, text](float v) { text ? TextFade(v) : SpriteFade(v); });
        Shape(fade, revdelay, false).setOnComplete([this, text] {
            text ? OnTextFadeReverseComplete() : OnSpriteFadeReverseComplete();
        });
    }
}

void MoveUIBase::CallWithReverse() {
    Call();
    // With time 1 and no delay, Reverse runs after 2 seconds, which leaves the element at rest for
    // one second.
    startRoutine(ReverseAfter(time + 1));
}

engine::Routine MoveUIBase::ReverseAfter(float seconds) {
    // Counts real time like the tweens, so that a pause does not pull the two apart.
    co_await engine::waitRealSeconds(seconds);
    Reverse();
}

}  // namespace railhop
