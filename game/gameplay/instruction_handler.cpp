/*
 * Shows one tutorial instruction at a time by finding the current instruction state in a table and
 * applying that row's hand sprite, text, anchored position and looping motion.
 * ChangeInstructionState drives the rest, and takes its input from GlobalVariables, so the state,
 * sub-state and trigger have to be set before it is called. It cancels the former motion first and
 * places the hand before starting the new one, because the swipe reads that position back. Missing
 * scene parts are skipped rather than treated as errors.
 */
#include "game/gameplay/instruction_handler.h"

#include <optional>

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
using IH = InstructionHandler;
using Ins = e_INSTRUCTION_STATE;

// Indices into _handTexture, so they depend on the order of that list.
constexpr std::size_t kTapHand = 0;
constexpr std::size_t kHoldHand = 1;

enum class Motion { None, DragUp, Pulse, Bob, Swipe };

// How the hand shows one instruction.
struct Step {
    Ins state;
    std::optional<std::size_t> hand;  // none keeps the picture it has
    const std::string* text;          // null where the sub-step or the trigger picks it: see textOf
    // A pointer to member, because the table is shared while the positions belong to each handler.
    engine::Vec3 IH::*at;
    Motion motion;
    float bobFactor = 0;  // of the hand's height
    float bobSeconds = 0;
};

// Rows are found by state, so their order is free. A row with null text needs its own case in
// textOf.
const Step kSteps[] = {
    {Ins::NoInstruction, kTapHand, &IH::NoIns, &IH::NoInstructionPos, Motion::None},
    {Ins::Accelration, kTapHand, &IH::AccelrationText, &IH::AcclerationPos, Motion::DragUp},
    {Ins::Break, kHoldHand, &IH::BreakText, &IH::BreakPos, Motion::Pulse},
    {Ins::CameraButton, kTapHand, nullptr, &IH::CameraPos, Motion::Pulse},
    {Ins::Horn, kTapHand, &IH::HornText, &IH::HornPos, Motion::Pulse},
    {Ins::Speed, kTapHand, &IH::SpeedText, &IH::SpeedIndicatorPos, Motion::Bob, 3.5f, 0.5f},
    {Ins::XpPoints, kTapHand, &IH::XPText, &IH::XPPointsPos, Motion::Bob, 3.5f, 1.0f},
    {Ins::TimeForLevels, kTapHand, &IH::TimerText, &IH::TimePos, Motion::Bob, 5.0f, 0.5f},
    {Ins::SpeedLimit, kTapHand, nullptr, &IH::SpeedLimitPos, Motion::Bob, 3.5f, 1.0f},
    {Ins::ChangeDirection, kHoldHand, nullptr, &IH::ChangeDirectionPos, Motion::Swipe},
    {Ins::Signals, std::nullopt, &IH::SignalBreakText, &IH::NoInstructionPos, Motion::None},
    {Ins::Reverse, kHoldHand, &IH::ReverseText, &IH::ReversePos, Motion::Pulse},
};

// Null for a state without a row, such as the sub-step ChangeDirection_Right.
const Step* stepFor(Ins state) {
    for (const Step& step : kSteps) {
        if (step.state == state) return &step;
    }
    return nullptr;
}

// Any other sub-state counts as left, for both the text and the motion.
bool swipesRight() { return G::mInsSubState == Ins::ChangeDirection_Right; }

const std::string& textOf(const Step& step) {
    switch (step.state) {
        case Ins::CameraButton:
            return G::mInsSubState == Ins::CameraFreeHandMode ? IH::CameraText_freeHandView : IH::CameraText_DriverView;
        case Ins::SpeedLimit:
            return G::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger ? IH::SpeedLimiterTriggerText
                                                                         : IH::SpeedLimiterText;
        case Ins::ChangeDirection: return swipesRight() ? IH::DirectionRightText : IH::DirectionLeftText;
        // Dereferences without a test, which holds because the three rows with null text are
        // handled above.
        default: return *step.text;
    }
}

}  // namespace

// References set in the scene win; the lookups only fill empty ones. _transpTexture has no lookup
// and may stay null.
void InstructionHandler::awake() {
    Instance = this;
    if (!_insText) _insText = componentNamed<engine::UiText>(*this, "InstructionText");
    if (!_insTexture) _insTexture = componentNamed<engine::UiImage>(*this, "InsBG");
    if (!_insOkButton) _insOkButton = componentNamed<engine::UiImage>(*this, "InsOkButton");
    if (!_insHandTexture) _insHandTexture = gameObject().getComponent<engine::UiImage>();
    if (!_rectTransform) _rectTransform = gameObject().getComponent<engine::RectTransform>();
}

void InstructionHandler::onDestroy() {
    // If another handler has registered itself meanwhile, its registration must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void InstructionHandler::SetBGVisibility(bool visible) {
    for (engine::UiImage* image : {_insOkButton, _insTexture, _transpTexture}) {
        if (image) image->setEnabled(visible);
    }
}

void InstructionHandler::ChangeInstructionState() {
    // Has to come first: a looping tween left from the former step would keep moving the hand
    // after it is placed.
    stopHand();
    const Ins ins = G::mInsState;
    // Shown for every state, then narrowed below: some steps hide the OK button, and NoInstruction
    // hides all three images.
    SetBGVisibility(true);
    // These three end by what the player does, not by OK.
    if (_insOkButton && (ins == Ins::Accelration || ins == Ins::CameraButton ||
                         (ins == Ins::Break && G::mGameState == eGAME_STATE::GamePlay)))
        _insOkButton->setEnabled(false);

    // The sub-steps draw nothing of their own.
    const Step* step = stepFor(ins);
    // Leaves with the panel on and the hand's sprite, text and position as they were.
    if (!step) return;
    if (step->hand) setHand(*step->hand);
    if (_insText) _insText->text = textOf(*step);
    // Before the motion starts, since swipe takes its y and z from the anchored position.
    placeHand(this->*step->at);
    switch (step->motion) {
        case Motion::None: break;
        case Motion::DragUp: dragUp(); break;
        case Motion::Pulse: pulse(); break;
        case Motion::Bob: bob(step->bobFactor, step->bobSeconds); break;
        case Motion::Swipe: swipe(swipesRight()); break;
    }
    // Comes last to override the SetBGVisibility(true) above. The hand itself is not hidden, only
    // parked at NoInstructionPos.
    if (ins == Ins::NoInstruction) SetBGVisibility(false);
}

void InstructionHandler::stopHand() {
    auto* tweens = runtime().system<engine::TweenSystem>();
    if (tweens && tweens->count(gameObject()) > 0) {
        tweens->cancel(gameObject());
        // A pulse or drag can be cancelled at any scale between 0.8 and 1, and the next step would
        // inherit it. Position is left to placeHand.
        transform().setLocalScale(engine::Vec3(1));
    }
}

void InstructionHandler::setHand(std::size_t picture) {
    // With a short sprite list or no image, the hand keeps the picture it has.
    if (_insHandTexture && picture < _handTexture.size()) _insHandTexture->sprite = _handTexture[picture];
}

void InstructionHandler::placeHand(const engine::Vec3& anchored) {
    if (_rectTransform) _rectTransform->setAnchoredPosition3D(anchored);
}

// Goes on while the game is halted on the instruction.
void InstructionHandler::pulse() {
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        // Real time is what keeps this going at a time scale of zero; dragUp and bob do not ask
        // for it.
        tweens->scale(gameObject(), 0.8f, 0.25f)
            .setDelay(0.25f)
            .setEase(engine::Ease::Linear)
            .setLoop(engine::Loop::PingPong)
            .setRealTime();
    }
}

// A finger pressing the throttle's knob and sliding it up, over and over.
void InstructionHandler::dragUp() {
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        // The delays chain the first pass: the press runs from 0.15 to 0.4 s, the slide from 0.4
        // to 1.4 s, and the release starts at 1.4 s.
        tweens->scale(gameObject(), 0.8f, 0.25f).setDelay(0.15f).setEase(engine::Ease::Linear).setLoop(
            engine::Loop::PingPong);
        tweens->scale(gameObject(), 1.0f, 0.15f).setDelay(1.4f).setEase(engine::Ease::Linear).setLoop(
            engine::Loop::PingPong);
        tweens->moveY(gameObject(), 200, 1.0f).setDelay(0.4f).setEase(engine::Ease::Linear).setLoop(
            engine::Loop::PingPong);
    }
}

// The target follows the hand's size: a hand 100 high with factor 3.5 gets 350, and one without a
// rect transform gets 0.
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
    // A hand 100 wide heads for x = 400 when swiping right and for x = 0 when swiping left. Only x
    // goes to the tween.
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
