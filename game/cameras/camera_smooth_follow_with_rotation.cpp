/*
 * Moves the gameplay camera once a frame, after start has set the swipe limits and listed the
 * opening shots. While the game state is InitialDelay, lateUpdate only steps through those shots;
 * the last one hands over to play and selects the free-hand view. From then on lateUpdate records
 * the first touch, lets the current mode turn it into a yaw offset or a height, and places the
 * camera about the target. The mode is a global shared with other code, so changing it alone does
 * not change the target: SetTargetForCameraToFollow or SetCameraToStatic has to follow.
 */
#include "game/cameras/camera_smooth_follow_with_rotation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/global_variables.h"
#include "game/core/driving_session.h"
#include "game/input/input_manager.h"
#include "game/input/status_ui.h"

namespace railhop {
namespace {

// Passes a failed find on as null, so that a missing object becomes a missing anchor.
engine::Transform* transformOf(engine::GameObject* o) { return o ? &o->transform() : nullptr; }

}  // namespace

CameraSmoothFollowWithRotation::~CameraSmoothFollowWithRotation() {
    // Another camera may have taken Instance since; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

// Null when the runtime has no input system, so callers check it.
const engine::Input* CameraSmoothFollowWithRotation::input() const { return runtime().system<engine::Input>(); }

void CameraSmoothFollowWithRotation::SetPressureInputEnabled(bool enabled) {
    if (auto* status = gameObject().getComponent<StatusUI>()) status->setEnabled(enabled);
    if (auto* manager = gameObject().getComponent<InputManager>()) manager->setEnabled(enabled);
}

// Takes no argument so that start can hand it to invoke.
void CameraSmoothFollowWithRotation::EnablePressureInput() { SetPressureInputEnabled(true); }

void CameraSmoothFollowWithRotation::awake() {
    Instance = this;
    SetPressureInputEnabled(false);
}

void CameraSmoothFollowWithRotation::start() {
    SetPressureInputEnabled(false);

    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    mf_TimerForCameraChange = 0;
    _icurrentInitialCamera = 0;
    _arrInitialViewList.clear();
    for (int i = 1; i <= totalInitalViews; ++i) {
        // A shot missing from the level is left out of the tour.
        if (engine::Transform* shot = transformOf(find("Pos" + std::to_string(i)))) _arrInitialViewList.push_back(shot);
    }

    if (auto* camera = gameObject().getComponent<engine::Camera>()) {
        camera->layerCullDistances.fill(0);
        for (int layer = 8; layer <= 11; ++layer) camera->layerCullDistances[layer] = kSceneryCullDistance;
    }

    // Without an input system the limits are worked out for a 1280 by 800 screen.
    const engine::Vec2 screen = input() ? input()->screenSize() : engine::Vec2(1280, 800);
    // The swipe area leaves out a margin on every side. On 1280 by 800 it runs from 128 to about
    // 1138 across and from 100 to 720 down.
    XTouchSwipeLowerLimit = screen.x / 10;
    XTouchSwipeHighrLimit = screen.x - screen.x / 9;
    YTouchSwipeLowerLimit = screen.y * 0.125f;
    YTouchSwipeHigherLimit = screen.y - screen.y / 10;

    GlobalVariables::mCameraMode = e_CAMERA_MODE::InitialView;
    // The anchors have to be found before the tour ends, because the switch to the free-hand view
    // copies _tFreeHandView as it stands at that moment.
    invoke(&CameraSmoothFollowWithRotation::FindAnchors, kAnchorSearchDelay);
    invoke(&CameraSmoothFollowWithRotation::EnablePressureInput, kPressureInputDelay);
}

// The train is spawned by now, and its anchors with it.
void CameraSmoothFollowWithRotation::FindAnchors() {
    // An anchor that is not found stays null. A view that takes it as its target then leaves the
    // camera where it is, since lateUpdate returns without a target.
    _tDriverView = transformOf(find("DriverView"));
    _tFreeHandView = transformOf(find("FreeHandDriverView"));
    _tBridgeView1 = transformOf(find("BridgeView_1"));
    _tTrainFullView = transformOf(find("TrainFullView"));
}

void CameraSmoothFollowWithRotation::lateUpdate() {
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        PlayOpeningTour();
        return;
    }
    if (!target) return;
    // Comes before the switch because CabDrag works from the phase and position recorded here.
    if (const engine::Input* in = input()) TrackTouch(*in);

    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            // The drag changes the yaw offset and height first, so that FollowUpdate uses them in
            // the same frame.
            if (const engine::Input* in = input()) OrbitDrag(*in);
            FollowUpdate();
            break;
        case e_CAMERA_MODE::DriverView:
            if (_bIsTouch) {
                CabDrag();
            } else {
                // With no finger down the offset is dropped, and FollowUpdate brings the view back
                // in line with the anchor.
                rotationOffSet = engine::Vec3(0);
            }
            FollowUpdate();
            break;
        case e_CAMERA_MODE::StationView:
        case e_CAMERA_MODE::TrainFullView:
            transform().setPosition(target->position());
            transform().setRotation(target->rotation());
            break;
        case e_CAMERA_MODE::CrashView:
            // At 15 degrees a second a full circle takes 24 seconds. The offset may grow past 360,
            // since FollowUpdate only uses the shortest angle to it.
            rotationOffSet.y += kCrashCircleSpeed * time().deltaTime;
            FollowUpdate();
            break;
        case e_CAMERA_MODE::BridgeView_1: {
            // The position is locked to the anchor while the rotation eases towards it, so the
            // view swings round without lagging behind.
            transform().setPosition(target->position());
            const float t = engine::math::easeShare(rotationDamping, time().deltaTime);
            transform().setRotation(glm::slerp(transform().rotation(), target->rotation(), t));
            break;
        }
        default:
            break;  // the camera holds still
    }
}

void CameraSmoothFollowWithRotation::PlayOpeningTour() {
    // The size is made an int before subtracting, so an empty list gives -1. The tour then shows
    // nothing, waits out one interval and hands over.
    const int last = static_cast<int>(_arrInitialViewList.size()) - 1;
    if (_icurrentInitialCamera <= last) {
        const engine::Transform* shot = _arrInitialViewList[static_cast<size_t>(_icurrentInitialCamera)];
        transform().setPosition(shot->position());
        transform().setRotation(shot->rotation());
    }
    mf_TimerForCameraChange += time().deltaTime;
    if (mf_TimerForCameraChange < mf_TargetTimerForCameraChange) return;

    mf_TimerForCameraChange = 0;
    ++_icurrentInitialCamera;
    // With three shots and the default interval of 1, the first two last 1 second each and the
    // third 1.5, so play starts after about 3.5 seconds. The session hears of the last shot as it
    // begins, not as it ends.
    if (_icurrentInitialCamera == last) {
        mf_TargetTimerForCameraChange *= 1.5f;
        if (_session) _session->OnOpeningTourLastShot();
    }
    if (_icurrentInitialCamera > last) {
        if (_session) {
            _session->StartGamePlayAfterInitialCameraPos();
        } else {
            // No manager to hand over to: play starts all the same.
            GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        }
        // Set after the session call, so a camera mode chosen inside that call is replaced. The
        // mode must also be in place before the next line, which reads it.
        GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
        SetTargetForCameraToFollow();
    }
}

void CameraSmoothFollowWithRotation::SetTargetForCameraToFollow() {
    switch (GlobalVariables::mCameraMode) {
        case e_CAMERA_MODE::FreeHandView:
            target = _tFreeHandView;
            distance = 10;
            height = 3.5f;
            rotationOffSet = {0, 10, 0};
            rotationDamping = 3;
            heightDamping = 2;
            break;
        case e_CAMERA_MODE::DriverView:
            target = _tDriverView;
            distance = 1;
            height = 0;
            rotationOffSet = engine::Vec3(0);
            rotationDamping = 100;
            heightDamping = 100;
            // Jumps to the anchor at once, so the camera does not glide through the train from its
            // former view. The high damping values then keep it close.
            if (target) {
                transform().setPosition(target->position());
                transform().setRotation(target->rotation());
            }
            break;
        case e_CAMERA_MODE::StationView: {
            // The platform side is read when the view is chosen, not every frame, so a later
            // change needs another call. Without a session the left side is used.
            const bool left = !_session || _session->mb_IsStationLeftSide;
            target = transformOf(find(left ? "StationViewLeft" : "StationViewRight"));
            distance = 10;
            height = 5;
            break;
        }
        case e_CAMERA_MODE::CrashView:
            _tLevelFailedView = transformOf(find("LevelFailedCameraView"));
            // A level without its own crash anchor circles the free-hand one. The offset starts at
            // zero, so the circle begins directly behind the target.
            target = _tLevelFailedView ? _tLevelFailedView : _tFreeHandView;
            distance = 5;
            height = 5;
            rotationOffSet = engine::Vec3(0);
            rotationDamping = 1;
            heightDamping = 2;
            break;
        case e_CAMERA_MODE::TrainFullView:
            target = _tTrainFullView;
            rotationOffSet = engine::Vec3(0);
            break;
        default:
            break;
    }
}

void CameraSmoothFollowWithRotation::SetCameraToStatic(engine::Transform*, e_CAMERA_MODE mode) {
    // The mode is stored first because SetTargetForCameraToFollow reads it. A mode other than the
    // two handled here keeps the current target and damping.
    GlobalVariables::mCameraMode = mode;
    if (mode == e_CAMERA_MODE::DriverView) {
        SetTargetForCameraToFollow();
    } else if (mode == e_CAMERA_MODE::BridgeView_1) {
        rotationOffSet = engine::Vec3(0);
        target = _tBridgeView1;
        rotationDamping = 1;
        heightDamping = 3;
    }
}

// Follows the first touch in the list from Began to its end. A finger first seen in mid-drag is
// ignored until a new Began, and a resting finger counts as Moved so that the cab stays turned.
void CameraSmoothFollowWithRotation::TrackTouch(const engine::Input& in) {
    if (in.touches().empty()) return;
    const engine::Touch& t = in.touches().front();
    if (!_bIsTouch && t.phase == engine::TouchPhase::Began) {
        _bIsTouch = true;
        _touchPhaseInScreen = engine::TouchPhase::Began;
    } else if (_bIsTouch && (t.phase == engine::TouchPhase::Moved || t.phase == engine::TouchPhase::Stationary)) {
        _touchPhaseInScreen = engine::TouchPhase::Moved;
    } else if (_bIsTouch && !t.down()) {
        _bIsTouch = false;
        _touchPhaseInScreen = engine::TouchPhase::Ended;
    } else {
        // Leaves the recorded position alone when the touch is not being followed.
        return;
    }
    _touchPosInScreen = {t.position, 0};
}

// OrbitDrag asks for the strict inside, CabDrag accepts the edges as well.
bool CameraSmoothFollowWithRotation::InsideSwipeArea(engine::Vec2 p, bool edgesIncluded) const {
    if (edgesIncluded) {
        return p.x >= XTouchSwipeLowerLimit && p.x <= XTouchSwipeHighrLimit && p.y >= YTouchSwipeLowerLimit &&
               p.y <= YTouchSwipeHigherLimit;
    }
    return p.x > XTouchSwipeLowerLimit && p.x < XTouchSwipeHighrLimit && p.y > YTouchSwipeLowerLimit &&
           p.y < YTouchSwipeHigherLimit;
}

void CameraSmoothFollowWithRotation::OrbitDrag(const engine::Input& in) {
    const std::vector<engine::Touch>& touches = in.touches();
    // A swipe has to begin inside the area but may then leave it. A second finger cancels it, and
    // the finger that remains cannot resume without a new Began, which avoids a jump.
    if (touches.size() == 1) {
        const engine::Touch& t = touches.front();
        if (t.phase == engine::TouchPhase::Began && InsideSwipeArea(t.position, false)) {
            isSingleTouch = true;
            mv_InitialPos = {t.position, 0};
        } else if (!t.down()) {
            isSingleTouch = false;
        }
    } else {
        isSingleTouch = false;
    }

    // Left empty when there is no new movement, so that momentumStep is left with the stored
    // momentum alone.
    std::optional<float> movedX, movedY;
    if (isSingleTouch) {
        const engine::Vec3 p{touches.front().position, 0};
        xDiff = p.x - mv_InitialPos.x;
        yDiff = p.y - mv_InitialPos.y;
        // Moves the reference point along, so each difference covers one frame and not the whole
        // swipe. A step of 30 gives a movement of 3 at the default response.
        mv_InitialPos = p;
        if (std::abs(xDiff) > 0.001f) movedX = xDiff * mf_FreeHandResponse;
        if (std::abs(yDiff) > 0.001f) movedY = yDiff * mf_FreeHandResponse;
    }

    // The swipe goes on turning after the finger lifts, a tenth slower each 60th of a second.
    const float dt = time().deltaTime;
    rotationOffSet.x = 0;
    // FollowUpdate subtracts the offset from the target's yaw, so a swipe to the right raises the
    // camera's yaw. xOffset and yOffset carry the momentum between frames.
    rotationOffSet.y -= engine::math::momentumStep(xOffset, movedX, 0.9f, dt);
    height = std::clamp(height - engine::math::momentumStep(yOffset, movedY, 0.9f, dt), 3.5f, 10.0f);
}

void CameraSmoothFollowWithRotation::CabDrag() {
    switch (_touchPhaseInScreen) {
        case engine::TouchPhase::Began:
            rotationOffSet = engine::Vec3(0);
            _startTouchPoint = _touchPosInScreen;
            break;
        case engine::TouchPhase::Moved: {
            // Outside the area the last offset stays, so the view holds still instead of snapping
            // back.
            if (!InsideSwipeArea(engine::Vec2(_touchPosInScreen), true)) break;
            _currentTouchPoint = _touchPosInScreen;
            const engine::Vec3 d = _touchPosInScreen - _startTouchPoint;
            // The turn is measured from where the finger landed, so dragging back undoes it. A
            // drag of 150 turns 15 degrees, and from 200 on it stays at the default limit of 20.
            rotationOffSet = {d.x / 10, std::clamp(d.x / 10, -limitOnDirection, limitOnDirection), d.z};
            break;
        }
        default:
            rotationOffSet = engine::Vec3(0);
            _startTouchPoint = engine::Vec3(0);
            _currentTouchPoint = engine::Vec3(0);
            break;
    }
}

// Needs a target, which lateUpdate has checked. Yaw and height ease towards their goals, while the
// horizontal distance is exact in every frame.
void CameraSmoothFollowWithRotation::FollowUpdate() {
    const float dt = time().deltaTime;
    const float wantedYaw = target->eulerAngles().y - rotationOffSet.y;
    const float wantedHeight = target->position().y + height;

    const engine::Vec3 here = transform().position();
    const float yaw = transform().eulerAngles().y;
    // deltaAngle takes the short way round: from 350 to 10 it is 20 degrees forward, not 340 back.
    const float currentYaw =
        yaw + engine::math::deltaAngle(yaw, wantedYaw) * engine::math::easeShare(rotationDamping, dt);
    const float currentHeight = here.y + (wantedHeight - here.y) * engine::math::easeShare(heightDamping, dt);

    engine::Vec3 p =
        target->position() + engine::math::angleAxis(currentYaw, engine::math::kUp) * engine::Vec3(0, 0, -distance);
    // The height replaces the target's own, so distance counts along the ground only and the slope
    // of the view follows from the two.
    p.y = currentHeight;
    transform().setPosition(p);
    // Has to come after the move. It leaves the camera facing along the eased yaw, which the next
    // frame reads back as its starting point.
    transform().lookAt(target->position());
}

}  // namespace railhop
