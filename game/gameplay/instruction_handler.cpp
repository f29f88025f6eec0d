#include "game/gameplay/instruction_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/gameplay/scene_lookup.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using Ins = e_INSTRUCTION_STATE;

constexpr std::size_t kTapHand = 0;
constexpr std::size_t kHoldHand = 1;

}  // namespace

void InstructionHandler::awake() {
    Instance = this;
    if (!_insText) _insText = componentNamed<engine::UiText>(*this, "InstructionText");
    if (!_insTexture) _insTexture = componentNamed<engine::UiImage>(*this, "InsBG");
    if (!_insOkButton) _insOkButton = componentNamed<engine::UiImage>(*this, "InsOkButton");
    if (!_insHandTexture) _insHandTexture = gameObject().getComponent<engine::UiImage>();
    if (!_rectTransform) _rectTransform = gameObject().getComponent<engine::RectTransform>();
}

void InstructionHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InstructionHandler::SetBGVisibility(bool visible) {
    for (engine::UiImage* image : {_insOkButton, _insTexture, _transpTexture}) {
        if (image) image->setEnabled(visible);
    }
}

void InstructionHandler::ChangeInstructionState() {
    auto* tweens = runtime().system<engine::TweenSystem>();
    if (tweens && tweens->count(gameObject()) > 0) {
        tweens->cancel(gameObject());
        transform().setLocalScale(engine::Vec3(1));
    }

    const Ins ins = G::mInsState;
    SetBGVisibility(true);
    // These three end by what the player does, not by OK.
    if (_insOkButton && (ins == Ins::Accelration || ins == Ins::CameraButton ||
                         (ins == Ins::Break && G::mGameState == eGAME_STATE::GamePlay)))
        _insOkButton->setEnabled(false);

    auto say = [this](const std::string& text) {
        if (_insText) _insText->text = text;
    };
    switch (ins) {
        case Ins::NoInstruction:
            setHand(kTapHand);
            say(NoIns);
            placeHand(NoInstructionPos);
            SetBGVisibility(false);
            break;
        case Ins::Accelration:
            setHand(kTapHand);
            say(AccelrationText);
            placeHand(AcclerationPos);
            if (tweens) {
                tweens->scale(gameObject(), 0.8f, 0.25f).setDelay(0.15f).setEase(engine::Ease::Linear).setLoop(
                    engine::Loop::PingPong);
                tweens->scale(gameObject(), 1.0f, 0.15f).setDelay(1.4f).setEase(engine::Ease::Linear).setLoop(
                    engine::Loop::PingPong);
                tweens->moveY(gameObject(), 200, 1.0f).setDelay(0.4f).setEase(engine::Ease::Linear).setLoop(
                    engine::Loop::PingPong);
            }
            break;
        case Ins::Break:
            setHand(kHoldHand);
            say(BreakText);
            placeHand(BreakPos);
            pulse();
            break;
        case Ins::CameraButton:
            setHand(kTapHand);
            say(G::mInsSubState == Ins::CameraFreeHandMode ? CameraText_freeHandView : CameraText_DriverView);
            placeHand(CameraPos);
            pulse();
            break;
        case Ins::Horn:
            setHand(kTapHand);
            say(HornText);
            placeHand(HornPos);
            pulse();
            break;
        case Ins::Speed:
            setHand(kTapHand);
            say(SpeedText);
            placeHand(SpeedIndicatorPos);
            bob(3.5f, 0.5f);
            break;
        case Ins::XpPoints:
            setHand(kTapHand);
            say(XPText);
            placeHand(XPPointsPos);
            bob(3.5f, 1.0f);
            break;
        case Ins::TimeForLevels:
            setHand(kTapHand);
            say(TimerText);
            placeHand(TimePos);
            bob(5.0f, 0.5f);
            break;
        case Ins::SpeedLimit:
            setHand(kTapHand);
            say(G::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger ? SpeedLimiterTriggerText : SpeedLimiterText);
            placeHand(SpeedLimitPos);
            bob(3.5f, 1.0f);
            break;
        case Ins::ChangeDirection: {
            const bool right = G::mInsSubState == Ins::ChangeDirection_Right;
            setHand(kHoldHand);
            say(right ? DirectionRightText : DirectionLeftText);
            placeHand(ChangeDirectionPos);
            swipe(right);
            break;
        }
        case Ins::Signals:
            say(SignalBreakText);
            placeHand(NoInstructionPos);
            break;
        case Ins::Reverse:
            setHand(kHoldHand);
            say(ReverseText);
            placeHand(ReversePos);
            pulse();
            break;
        default:
            // The sub-steps draw nothing of their own.
            break;
    }
}

void InstructionHandler::setHand(std::size_t picture) {
    if (_insHandTexture && picture < _handTexture.size()) _insHandTexture->sprite = _handTexture[picture];
}

void InstructionHandler::placeHand(const engine::Vec3& anchored) {
    if (_rectTransform) _rectTransform->setAnchoredPosition3D(anchored);
}

// Goes on while the game is halted on the instruction.
void InstructionHandler::pulse() {
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        tweens->scale(gameObject(), 0.8f, 0.25f)
            .setDelay(0.25f)
            .setEase(engine::Ease::Linear)
            .setLoop(engine::Loop::PingPong)
            .setRealTime();
    }
}

void InstructionHandler::bob(float factor, float seconds) {
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        tweens->moveY(gameObject(), factor * handHeight(), seconds)
            .setEase(engine::Ease::Linear)
            .setLoop(engine::Loop::PingPong);
    }
}

// Goes on while the game is halted on the instruction.
void InstructionHandler::swipe(bool right) {
    const engine::Vec3 anchored = _rectTransform ? _rectTransform->anchoredPosition3D() : engine::Vec3(0);
    movePos = {right ? 4 * handWidth() : 0.0f, anchored.y, anchored.z};
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        tweens->moveX(gameObject(), movePos.x, 1.0f)
            .setEase(engine::Ease::Linear)
            .setLoop(engine::Loop::Loop)
            .setRealTime();
    }
}

float InstructionHandler::handHeight() const { return _rectTransform ? _rectTransform->rect().height : 0; }

float InstructionHandler::handWidth() const { return _rectTransform ? _rectTransform->rect().width : 0; }

}  // namespace railhop
