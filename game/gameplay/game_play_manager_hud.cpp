// The driving controls and the head-up display of the gameplay manager.

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cameras/camera_smooth_follow_with_rotation.h"
#include "game/core/global_variables.h"
#include "game/core/scoring.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_enabler.h"
#include "game/gameplay/scene_lookup.h"
#include "game/train/sound_controller.h"
#include "game/train/track_change_handler.h"
#include "game/train/train_movement_script.h"

namespace railhop {
namespace {

using G = GlobalVariables;

constexpr int kFastSoundSpeed = 50;
// How far the slider must leave its centre to count as a push: 0.05 does nothing, -0.3 is a push
// to the left.
constexpr float kJunctionPush = 0.1f;
constexpr float kMessageRise = 400;
constexpr float kMessageSeconds = 1.5f;
constexpr int kLastCycledView = 3;

bool inReverse() { return LevelEnabler::TrainDirection == -1; }

// Views 0 to 3 are the ones the camera button cycles through; 10 comes only through
// SetCameraBasedOnTag(). For any other number there is no mode, and the callers keep the current
// one.
std::optional<e_CAMERA_MODE> modeForView(int view) {
    switch (view) {
        case 0: return e_CAMERA_MODE::FreeHandView;
        case 1: return e_CAMERA_MODE::DriverView;
        case 2: return e_CAMERA_MODE::StationView;
        case 3: return e_CAMERA_MODE::TrainFullView;
        case 10: return e_CAMERA_MODE::CrashView;
        default: return std::nullopt;
    }
}

void followCamera() {
    if (auto* camera = CameraSmoothFollowWithRotation::Instance) camera->SetTargetForCameraToFollow();
}
}  // namespace

// Tests the highest threshold first, so the three must not fall from first to last. With 100, 200
// and 300, an XP of 250 misses the third, meets the second and gives 2. Thresholds left at 0 give
// three stars from the start.
std::int32_t starsForXP(std::int32_t xp, std::int32_t required1, std::int32_t required2, std::int32_t required3) {
    if (xp >= required3) return 3;
    if (xp >= required2) return 2;
    if (xp >= required1) return 1;
    return 0;
}

void GamePlayManager::UpdatedSpeed() {
    TrainMovementScript* train = TrainMovementScript::Instance;
    const int v = train ? static_cast<int>(train->m_fTrainSpeed) : 0;
    SoundController* sound = SoundController::Instance;

    // The flags remember which band is playing, so each sound starts once on entering it and not
    // every frame. The speed is cut to a whole number first: 49.9 is still slow, 50 is fast.
    // crowdSnd is raised in the slow band and cleared at 0, so the idle sound plays once per stop.
    if (v >= kFastSoundSpeed && !goingSpeed) {
        if (sound) sound->TrainFastSound();
        goingSpeed = true;
        goingSlow = false;
    } else if (v >= 1 && v < kFastSoundSpeed && !goingSlow) {
        if (sound) sound->TrainSlowSound();
        goingSlow = true;
        goingSpeed = false;
        crowdSnd = true;
    } else if (v <= 0 && crowdSnd) {
        crowdSnd = false;
        if (sound) sound->playTrainidle();
        goingSlow = false;
        goingSpeed = false;
    }

    // Uses the truncated speed, so 0.9 in reverse already counts as stopped.
    if (train && inReverse() && v == 0) LevelEnabler::ReverseDone = true;
    if (!_gSpeed) return;
    // A train that moves never reads 0, however slowly it creeps.
    const int shown = v == 0 && train && train->IsRolling() ? 1 : v;
    // Written into the text's own buffer: nothing is allocated frame by frame.
    _gSpeed->text.clear();
    if (train && inReverse()) _gSpeed->text.push_back('R');
    fmt::format_to(std::back_inserter(_gSpeed->text), "{}", shown);
    if (!train) return;
    _gSpeed->color = v > train->m_iSpeedLimiterValue ? _cColorForWaringText : _cColorForNormalText;
}

// Touches are the UI's business; the throttle is read from its slider.
void GamePlayManager::TouchHandler() { OnAccelerometerSlider(); }

void GamePlayManager::OnAccelerometerSlider() {
    if (!_gAccelSlider) return;
    // During a lesson the slider is read only in the throttle step; in the others f_DiffInSpeed
    // keeps its last value.
    if (IsInstructionAvlaiable && G::mInsState != e_INSTRUCTION_STATE::Accelration) return;
    f_DiffInSpeed = _gAccelSlider->value();
    if (inReverse() && f_DiffInSpeed <= 0) f_DiffInSpeed = 0;
    // In the throttle lesson, a push past half moves the tutorial on to the brake.
    if (IsInstructionAvlaiable && f_DiffInSpeed > 0.5f) ChangeInstructionState(e_INSTRUCTION_STATE::Break);
}

void GamePlayManager::OnUpdatedXPValues() {
    mf_TimerToCalculateXP += time().deltaTime;
    if (mf_TimerToCalculateXP < mf_TimerTargetToCalculateXP) return;
    TrainMovementScript* train = TrainMovementScript::Instance;
    if (!train) return;
    const float v = train->m_fTrainSpeed;
    // Missed while too slow or too fast, the award comes on the first frame
    // the speed is right again. Each award keeps what its second ran over,
    // so that the awards come every second on the second at any frame rate.
    if (v > kXPSpeed && v <= static_cast<float>(train->m_iSpeedLimiterValue)) {
        mf_TimerToCalculateXP -= mf_TimerTargetToCalculateXP;
        // Keeps a long wait from paying out in a burst: after 5.3 s too slow, taking off 1 leaves
        // 4.3, which is reset to 0, so one award is given and not five. An award at 1.02 s carries
        // 0.02 over to the next.
        if (mf_TimerToCalculateXP >= mf_TimerTargetToCalculateXP) mf_TimerToCalculateXP = 0;
        mi_XPPoint += kDrivingXP;
        calculateStarsCountInUpdate();
    }
}

void GamePlayManager::OnDirectionChangeSlider() {
    // Reads the slider's position, not its movement, so a slider already held to the right side
    // answers a new board at once.
    if (mDirectionToChange == eDIRECTION_TO_CHANGE::None || !_gDirectionChangeSlider) return;
    const float push = _gDirectionChangeSlider->value();
    if (push > kJunctionPush) CalculateDirectionChange(eDIRECTION_TO_CHANGE::Right);
    if (push < -kJunctionPush) CalculateDirectionChange(eDIRECTION_TO_CHANGE::Left);
}

void GamePlayManager::CalculateDirectionChange(eDIRECTION_TO_CHANGE swiped) {
    // A push to the wrong side changes nothing and costs nothing; the request stays open.
    if (swiped != mDirectionToChange) return;
    if (mi_DirectionChangeArrayVal < 0 ||
        mi_DirectionChangeArrayVal >= static_cast<int>(_scrTrackChangeHandlerInOrder.size()))
        return;
    // The count is also the index of the next junction, so the list must stand in the order the
    // train reaches them.
    TrackChangeHandler* junction = _scrTrackChangeHandlerInOrder[static_cast<size_t>(mi_DirectionChangeArrayVal)];
    if (!junction) return;
    junction->OnChangeTrackClick();
    // The junction's direction board.
    if (junction->transform().childCount() > 0) junction->transform().child(0)->gameObject().setActive(false);
    // Withdraws the request so that a slider still held over cannot switch the next junction in
    // the following frame. DrivingCues watches the count below to show "JUNCTION SET".
    mDirectionToChange = eDIRECTION_TO_CHANGE::None;
    ++mi_DirectionChangeArrayVal;
}

void GamePlayManager::ResetDirectionChangeValue(eDIRECTION_TO_CHANGE direction) { mDirectionToChange = direction; }

void GamePlayManager::SetSpeedLimit(int limit) {
    _SpeedLimitText = componentNamed<engine::UiText>(*this, "MaxSpeedText");
    if (_SpeedLimitText) _SpeedLimitText->text = std::to_string(limit);
}

void GamePlayManager::SetWarningText(const std::string& text, engine::Color color, int delaySeconds) {
    if (!_WarningText) return;
    engine::GameObject& line = _WarningText->gameObject();
    _WarningText->text = text;
    // Returned to its anchor before the height is read; otherwise a message that interrupts a
    // rising one would start its own climb from partway up.
    if (auto* rect = line.getComponent<engine::RectTransform>()) rect->setAnchoredPosition({0, 0});
    OnWarningTextYPosition = line.transform().position().y;
    if (auto* tweens = runtime().system<engine::TweenSystem>()) {
        tweens->moveY(line, OnWarningTextYPosition + kMessageRise, kMessageSeconds)
            .setDelay(static_cast<float>(delaySeconds))
            .setEase(engine::Ease::Linear);
    }
    _WarningText->color = color;
    invoke(&GamePlayManager::disableWaringingText, kMessageSeconds);
}

void GamePlayManager::disableWaringingText() {
    if (!_WarningText) return;
    _WarningText->text.clear();
    if (auto* rect = _WarningText->gameObject().getComponent<engine::RectTransform>())
        rect->setAnchoredPosition({0, 0});
}

void GamePlayManager::OnHornClick() {
    if (!mb_HornEnabled) return;
    // Lowered before the award, so a zone pays once however often the horn sounds, and
    // OnResetHornBool() finds nothing to punish at the zone's end.
    mb_HornEnabled = false;
    mi_XPPoint += kHornXP;
    calculateStarsCountInUpdate();
    SetWarningText("+ 250XP", kWarningWhite, 0);
}

// The old flag is tested before it is overwritten: if it is still up when the zone ends, the horn
// was not sounded. The penalty never takes XP below 0.
void GamePlayManager::OnResetHornBool(bool isEnable) {
    if (!isEnable && mb_HornEnabled) {
        SetWarningText("- 100XP", kWarningRed, 0);
        mi_XPPoint = std::max(0, mi_XPPoint - kPenaltyXP);
        calculateStarsCountInUpdate();
    }
    mb_HornEnabled = isEnable;
}

void GamePlayManager::OnSignalBroke() {
    SetWarningText("Signal broke -100xp", kWarningRed, 0);
    mi_XPPoint = std::max(0, mi_XPPoint - kPenaltyXP);
    calculateStarsCountInUpdate();
}

void GamePlayManager::calculateStarsCountInUpdate() {
    if (_XPText) _XPText->text = std::to_string(mi_XPPoint);
    // Three stars, once reached, stay.
    if (previousStarsCount > 2) return;
    // Below three, stars can be lost again: with thresholds of 100, 200 and 300, a fall from 210
    // to 110 takes the second one away. The images are touched only when the number changes.
    const int stars = starsForXP(mi_XPPoint, requiredXP1, requiredXP2, requiredXP3);
    previousStarsCount = stars;
    if (stars == unlockedStars) return;
    unlockedStars = stars;
    setImageEnabled(_star1, stars >= 1);
    setImageEnabled(_star2, stars >= 2);
    setImageEnabled(_star3, stars == 3);
}

void GamePlayManager::OnChangeCameraButtonClick() {
    if (isStaticCamera) return;
    // Runs 0, 1, 2, 3 and back to 0; from the crash view, 10, it also returns to 0.
    iCameraCurrentView = iCameraCurrentView + 1 > kLastCycledView ? 0 : iCameraCurrentView + 1;
    if (auto mode = modeForView(iCameraCurrentView)) G::mCameraMode = *mode;
    followCamera();
}

void GamePlayManager::SetCameraBasedOnTag(int view) {
    iCameraCurrentView = view;
    if (auto mode = modeForView(view)) G::mCameraMode = *mode;
    followCamera();
}

void GamePlayManager::OnStaticCameraEntry(engine::Transform* staticCamera) {
    // Kept for OnStaticCameraExit(); the camera button does nothing in between, so it cannot cycle
    // the view during the static shot.
    cameraOldTag = iCameraCurrentView;
    isStaticCamera = true;
    if (auto* camera = CameraSmoothFollowWithRotation::Instance)
        camera->SetCameraToStatic(staticCamera, staticCamera ? e_CAMERA_MODE::BridgeView_1 : e_CAMERA_MODE::DriverView);
}

// Puts back the view saved on entry: a player who came in on view 3 gets TrainFullView again, and
// the camera button works once more.
void GamePlayManager::OnStaticCameraExit() {
    isStaticCamera = false;
    iCameraCurrentView = cameraOldTag;
    SetCameraBasedOnTag(cameraOldTag);
}

}  // namespace railhop
