#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"

namespace railhop {

// One animated element of a panel: slides in from a side, pops, scales,
// fades or moves to a point when shown (CallStart) and slides or fades out
// when hidden (Reverse). Its tweens run on real time, so a panel shown just
// before the game pauses still finishes arriving.
class MoveUIBase : public engine::Behaviour {
public:
    bool xDir = false;
    bool yDir = false;
    bool left = false;
    bool up = false;
    bool scale = false;
    bool scaleF = false;
    bool popup = false;
    bool directPlay = false;
    float time = 0;      // seconds; 0 means 1
    float delay = 0;     // before showing
    float revdelay = 0;  // before hiding
    float alphaVal = 0;  // fade-in target; 0 means 1
    // Pop start scale; for sliding elements, after creation, the coordinate of the place.
    float _val = 0;
    engine::Ease effectType = engine::Ease::Linear;
    engine::Loop loopType = engine::Loop::None;
    int addValue = 0;  // slide distance at creation; 0 means 1
    engine::Vec3 _pos{0};
    bool alphaFade = false;
    bool moveToPos = false;
    bool IsText = false;
    engine::Color _textColor{1, 1, 1, 1};

    void CallStart();
    void Reverse();
    void Call();
    void CallWithReverse();

    void TextFade(float v);
    void SpriteFade(float v);
    void OnTextFadeComplete();
    void OnSpriteFadeComplete();
    void OnTextFadeReverseComplete();
    void OnSpriteFadeReverseComplete();

    void awake() override;

private:
    engine::TweenSystem* tweens() const;
    engine::Tween Shape(engine::Tween tween, float delaySeconds, bool looped) const;
    void SetFadeAlpha(float alpha);
    float FadeAlpha() const;
    engine::Routine ReverseAfter(float seconds);
};

}  // namespace railhop
