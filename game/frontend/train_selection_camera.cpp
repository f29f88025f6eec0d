/*
 * Eases the camera every frame towards the seat _Target while turning it to face the point
 * `target`. A finger drag never moves the camera directly: Nudge shifts the seat's local position,
 * and the easing in update carries the camera after it. ChangeTrainCamera chooses seat and look-at
 * point and sets the limits that Nudge clamps to.
 */
#include "game/frontend/train_selection_camera.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/core/global_variables.h"
#include "game/frontend/train_selection_handler.h"
#include "game/services/button_anims.h"

namespace railhop {

void TrainSelectionCamera::start() {
    if (const auto* input = runtime().system<engine::Input>()) SetTouchRegion(input->screenSize());
    FadeFromLoading();
}

// Leaves out an eighth of the width at each side and a tenth of the height at top and bottom: on a
// 1000 x 500 screen, x runs from 125 to 875 and y from 50 to 450.
void TrainSelectionCamera::SetTouchRegion(engine::Vec2 screen) {
    screen_ = screen;
    xTouchLowerPos = 0.125f * screen.x;
    xTouchHigherPos = screen.x - 0.125f * screen.x;
    yTouchLowerPos = screen.y / 10;
    yTouchHigherPos = screen.y - screen.y / 10;
}

void TrainSelectionCamera::update() {
    if (!_Target) _Target = _StaticPos;
    if (!_Target) return;
    const float dt = time().deltaTime;
    engine::Transform& self = transform();
    if (target) {
        const engine::Vec3 toTarget = target->position() - self.position();
        // With the camera practically on the point there is no direction to look in, so the
        // rotation is kept.
        if (glm::length(toTarget) > 1e-4f) {
            self.setRotation(glm::slerp(self.rotation(), engine::math::lookRotation(toTarget),
                                        engine::math::easeShare(rotationDamping, dt)));
        }
    }
    self.setPosition(glm::mix(self.position(), _Target->position(), engine::math::easeShare(fHeightDamping, dt)));

    const auto* input = runtime().system<engine::Input>();
    if (!input) return;
    // The region follows the window when it is resized.
    if (input->screenSize() != screen_) SetTouchRegion(input->screenSize());
    const TrainSelectionHandler* page = TrainSelectionHandler::Instance;
    if (page && page->mb_IsCameraRotationEnable && GlobalVariables::mMenuState == eMENU_STATE::TrainSelection) {
        FollowTouch(*input);
    }
}

// The first finger only; a finger that comes while another is followed is not.
void TrainSelectionCamera::FollowTouch(const engine::Input& input) {
    // update skips this method while nudging is off, so the finger's end can go unseen. Without
    // this line the flag would stay set and every new finger would be refused.
    if (_bIsTouch && !input.touch(touchId_)) _bIsTouch = false;  // lost while the nudge was off
    const std::vector<engine::Touch>& touches = input.touches();
    if (touches.empty()) return;
    const engine::Touch& t = touches.front();
    if (t.phase == engine::TouchPhase::Began) {
        if (_bIsTouch) return;
        _bIsTouch = true;
        touchId_ = t.id;
        _startTouchPoint = t.position;
        return;
    }
    if (!_bIsTouch || t.id != touchId_) return;
    _currentTouchPoint = t.position;
    Nudge();
    // Checked after Nudge, so the movement reported with the lift still counts.
    if (!t.down()) _bIsTouch = false;
}

// Only a finger that came down inside the region moves the seat.
void TrainSelectionCamera::Nudge() {
    const engine::Vec2 s = _startTouchPoint;
    const bool inside =
        s.x >= xTouchLowerPos && s.x <= xTouchHigherPos && s.y >= yTouchLowerPos && s.y <= yTouchHigherPos;
    if (!inside || !_Target) return;
    engine::Vec3 seat = _Target->localPosition();
    seat.x = std::clamp(seat.x + (_currentTouchPoint.x - s.x) / kPixelsPerMetre, xLowerLimit, xHigherLimit);
    seat.y = std::clamp(seat.y - (_currentTouchPoint.y - s.y) / kPixelsPerMetre, yLowerLimit, yHigherLimit);
    _Target->setLocalPosition(seat);
    // Each call adds only the movement since the last one; keeping the first point would add the
    // whole drag again every frame. The region test therefore uses the latest point, and a finger
    // that slides out stops nudging until it is put down again.
    _startTouchPoint = _currentTouchPoint;
}

void TrainSelectionCamera::ChangeTrainCamera(engine::Transform* _target, engine::Transform* _trainEngineTarget) {
    if (!_target) {
        _Target = _StaticPos;
        fHeightDamping = kFallbackDamping;
        return;
    }
    _Target = _target;
    target = _trainEngineTarget;
    // The limits are measured from where the seat is now, so a seat still displaced by an earlier
    // nudge would shift them.
    _targetStartPos = _target->localPosition();
    xLowerLimit = _targetStartPos.x - kNudgeSide;
    xHigherLimit = _targetStartPos.x + kNudgeSide;
    // The floor is local height 0, not an offset from the seat like the other three limits.
    yLowerLimit = 0;
    yHigherLimit = _targetStartPos.y + kNudgeUp;
}

// Plays backwards the same animation that FadeFromLoading plays forwards when the page starts.
void TrainSelectionCamera::FadeToLoading() {
    if (_FadeAnimation) _FadeAnimation->ReverseAll();
}

void TrainSelectionCamera::FadeFromLoading() {
    if (_FadeAnimation) _FadeAnimation->CallAllAnims();
}

}  // namespace railhop
