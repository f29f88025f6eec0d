/*
 * Runs a camera that either sits on an anchor or is orbited by touch, depending on eCAMERAMODE.
 * start takes the field of view from the camera component and sets the band of the screen where
 * fingers count. In the orbit mode, update passes the input to Orbit, which turns finger movement
 * into momentum, then sets the rotation, the position and the zoom in that order. The momentum
 * lives in xOffset, yOffset and diffInMag, so movement carries on across frames without a finger.
 */
#include "game/cameras/camera_touch_movement_control.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace railhop {

CameraTouchMovementControl::~CameraTouchMovementControl() {
    // Clears Instance only while it still points here, so a camera that started later keeps its
    // place.
    if (Instance == this) Instance = nullptr;
}

engine::Camera* CameraTouchMovementControl::camera() const { return gameObject().getComponent<engine::Camera>(); }

void CameraTouchMovementControl::start() {
    Instance = this;
    diffInMag = 0;
    if (const engine::Camera* cam = camera()) fieldOfView = cam->fieldOfView;
    eulerAngle = transform().eulerAngles();
    const auto* input = runtime().system<engine::Input>();
    const int width = input ? static_cast<int>(input->screenSize().x) : 1280;
    // Keeps the middle half of the screen: 320 to 960 on a width of 1280. InBand leaves out both
    // edges.
    touchLeftLimit = static_cast<float>(width / 4);
    touchRightLimit = static_cast<float>(width - width / 4);
    target = _tFreeHandPos;
}

void CameraTouchMovementControl::OnChangeCameraButtonClick() {
    switch (eCAMERAMODE) {
        case CAMERA_MODE::DriverView:
            // Only the target changes here; update moves the camera to it on its next run.
            target = _tDriverView;
            break;
        case CAMERA_MODE::StationView:
            target = _tStationView;
            break;
        case CAMERA_MODE::FreeHand:
            target = _tFreeHandPos;
            if (target) {
                transform().setPosition(target->position());
                transform().setRotation(target->rotation());
            }
            // The field and the camera component are set together, because Orbit zooms on from the
            // field and would otherwise bring back the old value.
            fieldOfView = kAnchorFieldOfView;
            if (engine::Camera* cam = camera()) cam->fieldOfView = kAnchorFieldOfView;
            break;
        default:
            break;
    }
}

void CameraTouchMovementControl::update() {
    if (eCAMERAMODE == CAMERA_MODE::DriverView || eCAMERAMODE == CAMERA_MODE::StationView) {
        if (target) {
            transform().setPosition(target->position());
            transform().setRotation(target->rotation());
        }
        fieldOfView = kAnchorFieldOfView;
        if (engine::Camera* cam = camera()) cam->fieldOfView = kAnchorFieldOfView;
        return;
    }
    const auto* input = runtime().system<engine::Input>();
    if (input) Orbit(*input);
}

// Turns and zoom keep going after the fingers stop, slowing each 60th of a
// second, alike at any frame rate.
void CameraTouchMovementControl::Orbit(const engine::Input& input) {
    const std::vector<engine::Touch>& touches = input.touches();
    const float dt = time().deltaTime;
    // An empty value means no new movement this frame, which leaves momentumStep the stored
    // momentum only.
    std::optional<float> movedX, movedY, pinched;
    if (touches.size() == 1) {
        const engine::Touch& t = touches.front();
        // Leaving the band ends the drag, and coming back does not resume it: that takes a new
        // Began inside the band.
        if (!InBand(t.position.x)) {
            isSingleTouchEnabled = false;
        } else if (t.phase == engine::TouchPhase::Began) {
            initialPos = t.position;
            isSingleTouchEnabled = true;
        } else if (!t.down()) {
            isSingleTouchEnabled = false;
        } else if (isSingleTouchEnabled) {
            xDiff = t.position.x - initialPos.x;
            yDiff = t.position.y - initialPos.y;
            initialPos = t.position;
            if (std::abs(xDiff) > 0.01f) movedX = xDiff * response;
            if (std::abs(yDiff) > 0.01f) movedY = yDiff * response;
        }
    } else if (touches.size() == 2) {
        // Ends the drag as well, so the finger left after a pinch does not turn the camera until
        // it is put down afresh.
        isSingleTouchEnabled = false;
        isMultiTouchEnabled = InBand(touches[0].position.x) && InBand(touches[1].position.x);
    } else {
        isSingleTouchEnabled = false;
        isMultiTouchEnabled = false;
    }

    // The turn keeps 0.95 of its speed per step and the tilt 0.9. After ten steps about 60 percent
    // of the turn is left but only 35 percent of the tilt.
    const float yaw = engine::math::momentumStep(xOffset, movedX, 0.95f, dt);
    const float pitch = engine::math::momentumStep(yOffset, movedY, 0.9f, dt);
    const engine::Vec3 e = transform().eulerAngles();
    // The tilt stays between 10 and 80 degrees by default, which keeps the orbit from passing over
    // the top or below the target.
    eulerAngle = {std::clamp(e.x - pitch, yMinLimit, yMaxLimit), e.y + yaw, e.z};
    transform().setEulerAngles(eulerAngle);

    // Steps back from the target along the new view direction, so the rotation has to be set
    // first. With a _tDriverView, the next line then turns the camera to face that instead.
    if (target) transform().setPosition(target->position() + transform().rotation() * engine::Vec3(0, 0, -distance));
    if (_tDriverView) transform().lookAt(_tDriverView->position());

    // Zoom: only while both fingers are still down.
    if (isMultiTouchEnabled && touches.size() == 2 && touches[0].down() && touches[1].down()) {
        const engine::Touch& a = touches[0];
        const engine::Touch& b = touches[1];
        // Taking each finger's delta away gives the spacing before this move. Fingers closing from
        // 200 to 180 give a pinch of 20, scaled to 2, which widens the view; spreading them
        // narrows it.
        const float before = glm::length((a.position - a.delta) - (b.position - b.delta));
        const float now = glm::length(a.position - b.position);
        const float pinch = before - now;
        pinched = std::abs(pinch) > 0.001f ? pinch * zoomResponse : pinch;
    }
    fieldOfView = std::clamp(fieldOfView + engine::math::momentumStep(diffInMag, pinched, 0.9f, dt), zoomMinimum,
                             zoomMaximum);
    if (engine::Camera* cam = camera()) cam->fieldOfView = fieldOfView;

    if (target) {
        // Scales the step by elapsed time: at 30 frames a second each frame counts as two 60ths
        // and moves 0.2. The camera was placed above, so it follows this move on the next frame.
        const float keyFrames = dt * engine::math::kTuningFrameRate;
        if (input.key("w")) {
            target->setPosition(target->position() + engine::math::kForward * (kKeyboardStep * keyFrames));
        } else if (input.key("s")) {
            target->setPosition(target->position() - engine::math::kForward * (kKeyboardStep * keyFrames));
        }
    }
}

}  // namespace railhop
