/*
 * Runs a touch-controlled camera in a real runtime, fed by scripted touches and keys, and checks
 * the transform and field of view it produces. The fixture builds a small scene with two anchors
 * and a camera. Tests then put input on the script, run frames so that the camera can act on it,
 * and read its fields. A derived fixture starts the same scene in another mode.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_touch_movement_control.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {


class TouchOrbitCameraTest : public ::testing::Test {
protected:
    // The default argument gives TEST_F the default constructor it needs. A derived fixture has to
    // pass its mode here, because the scene is built and run before the derived constructor's body
    // starts.
    explicit TouchOrbitCameraTest(CAMERA_MODE mode = CAMERA_MODE::FreeHand) {
        input.setBackend(&script);
        rt.registerScene("Showroom", [mode](engine::Scene& s) {
            engine::GameObject& centre = s.createObject("Centre");
            engine::GameObject& driver = s.createObject("Driver");
            driver.transform().setPosition({0, 2, 5});
            engine::GameObject& cam = s.createObject("Camera");
            cam.transform().setEulerAngles({30, 0, 0});
            cam.addComponent<engine::Camera>().fieldOfView = 50;
            auto& c = cam.addComponent<CameraTouchMovementControl>();
            c._tFreeHandPos = &centre.transform();
            c._tDriverView = &driver.transform();
            c.eCAMERAMODE = mode;
        });
        rt.loadScene("Showroom");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame60);
    }
    CameraTouchMovementControl& cam() { return *CameraTouchMovementControl::Instance; }
    float fov() { return cam().gameObject().getComponent<engine::Camera>()->fieldOfView; }
    // A one-finger drag: down, then moved by `by` each frame for `steps` frames, then up.
    void drag(engine::Vec2 from, engine::Vec2 by, int steps) {
        script.touchBegan(from);
        frames(1);
        // Positions are worked out from the start point, so {500, 400} moved by {20, 0} for 5
        // steps visits x 520, 540 and so on up to 600. With 0 steps the loop is skipped and the
        // drag is a tap.
        for (int i = 1; i <= steps; ++i) {
            script.touchMoved(from + by * static_cast<float>(i));
            frames(1);
        }
        script.touchEnded(from + by * static_cast<float>(steps));
        frames(1);
    }

    // Members are destroyed in reverse order, so the script outlives the runtime whose input
    // system was given its address. `input` must stay below `rt`, which creates it.
    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
};

TEST_F(TouchOrbitCameraTest, StartsFromTheCameraAndCountsOnlyTheMiddleOfTheScreen) {
    EXPECT_EQ(cam().touchLeftLimit, 320);
    EXPECT_EQ(cam().touchRightLimit, 960);
    EXPECT_EQ(cam().target, cam()._tFreeHandPos);
    EXPECT_EQ(cam().fieldOfView, 50);

    const float yaw = cam().transform().eulerAngles().y;
    drag({100, 400}, {0, 0}, 0);
    // The finger travels from x 100 to 300, so it stays below the left limit of 320 throughout.
    drag({100, 400}, {20, 0}, 10);  // starts in the left quarter
    EXPECT_EQ(cam().xOffset, 0);
    EXPECT_NEAR(cam().transform().eulerAngles().y, yaw, 1e-3f);

    drag({500, 400}, {20, 0}, 5);
    EXPECT_GT(cam().xOffset, 0) << "a drag in the middle orbits";
    // The orbit keeps the distance and looks at the driver anchor.
    EXPECT_NEAR(glm::length(cam().transform().position() - cam().target->position()), 10, 0.5f);
}

TEST_F(TouchOrbitCameraTest, PitchAndZoomStayWithinTheirLimits) {
    drag({500, 200}, {0, 60}, 30);
    frames(60);
    const float pitch = cam().eulerAngle.x;
    EXPECT_GE(pitch, 10);
    EXPECT_LE(pitch, 80);

    // Two fingers spreading apart narrow the view, down to 25.
    script.touchBegan({600, 400}, 0);
    script.touchBegan({700, 400}, 1);
    frames(1);
    // Each finger moves 10 a frame, so the gap grows by 20 a frame, from 100 to 900.
    for (int i = 1; i <= 40; ++i) {
        script.touchMoved({600.0f - 10 * static_cast<float>(i), 400}, 0);
        script.touchMoved({700.0f + 10 * static_cast<float>(i), 400}, 1);
        frames(1);
    }
    EXPECT_FLOAT_EQ(fov(), 25);
    // One finger lifts: the zoom stops reading it and dies away.
    script.touchEnded({200, 400}, 1);
    frames(1);
    const float afterLift = cam().diffInMag;
    frames(1);
    EXPECT_NEAR(cam().diffInMag, afterLift * 0.9f, 1e-5f);
    script.touchEnded({200, 400}, 0);
    // At 0.9 a frame, 60 frames leave about 0.2 percent of the zoom speed, so the next pinch
    // starts almost from rest.
    frames(60);

    // Pinching together widens it, up to 75.
    script.touchBegan({340, 400}, 0);
    script.touchBegan({940, 400}, 1);
    frames(1);
    // The gap shrinks from 600 to 20, with the fingers ending at x 630 and 650; a 30th step would
    // put both at 640.
    for (int i = 1; i <= 29; ++i) {
        script.touchMoved({340.0f + 10 * static_cast<float>(i), 400}, 0);
        script.touchMoved({940.0f - 10 * static_cast<float>(i), 400}, 1);
        frames(1);
    }
    EXPECT_FLOAT_EQ(fov(), 75);
}

TEST_F(TouchOrbitCameraTest, TheKeysMoveTheTarget) {
    script.keyDown("w");
    frames(10);
    script.keyUp("w");
    frames(1);
    // Ten frames with the key held give 0.1 a frame, and the frame after the release adds nothing.
    EXPECT_NEAR(cam().target->position().z, 1.0f, 1e-3f);
}

class DriverTouchOrbitCameraTest : public TouchOrbitCameraTest {
protected:
    DriverTouchOrbitCameraTest() : TouchOrbitCameraTest(CAMERA_MODE::DriverView) {}
};

TEST_F(DriverTouchOrbitCameraTest, AnchoredViewsSitOnTheirAnchorAtSixtyDegrees) {
    EXPECT_EQ(fov(), 60);
    cam().OnChangeCameraButtonClick();
    frames(1);
    EXPECT_EQ(cam().transform().position(), engine::Vec3(0, 2, 5));
    cam().gameObject().getComponent<engine::Camera>()->fieldOfView = 40;
    frames(1);
    EXPECT_EQ(fov(), 60) << "every frame";
}

}  // namespace
}  // namespace railhop
