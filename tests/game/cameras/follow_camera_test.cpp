/*
 * Runs the follow camera in a small level and checks its opening tour, the settings of each view,
 * and how swipes turn it. The fixture registers a scene with the shots, anchors and camera
 * components, loads it, and steps the runtime at a frame time that tests may change. The current
 * mode and game state live in GlobalVariables, which the camera and the tests share, so switching
 * views means setting the mode and then asking the camera to pick its target. Tests of a
 * particular view first call play(), because the tour has to end before the free view begins.
 * Rates are compared across frame rates to show that motion depends on time and not on the number
 * of frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/camera.h"
#include "game/cameras/camera_smooth_follow_with_rotation.h"
#include "game/core/global_variables.h"
#include "game/input/input_manager.h"
#include "game/input/status_ui.h"
#include "tests/game/core/recording_session.h"
#include "tests/frame_time.h"
#include "tests/expect_near.h"

namespace railhop {
namespace {

using Mode = e_CAMERA_MODE;

// A level with three opening shots, the train's anchors, the two platform
// cameras and a level to hand over to.
class FollowCameraTest : public ::testing::Test {
protected:
    FollowCameraTest() {
        engine::Log::setEcho(false);
        input.setBackend(&script);
        GlobalVariables::iCurrentLevel = 2;
    }
    // Log echo is a global setting, so it is switched back on for whichever tests follow in the
    // same process.
    ~FollowCameraTest() override {
        engine::Log::setEcho(true);
    }

    // Registers and loads the level, then steps it until it has started. The three Pos objects
    // exist whatever `shots` says; `shots` sets only how many of them the tour visits.
    void build(int shots = 3, std::function<void(engine::Scene&)> more = {}) {
        // `shots` and `more` are captured by value, so the registered builder does not depend on
        // this call's locals.
        rt.registerScene("Level", [this, shots, more](engine::Scene& s) {
            for (int i = 1; i <= 3; ++i) {
                engine::GameObject& shot = s.createObject("Pos" + std::to_string(i));
                shot.transform().setPosition({100.0f * static_cast<float>(i), 20, 0});
                shot.transform().setEulerAngles({10, 30.0f * static_cast<float>(i), 0});
            }
            const std::pair<const char*, engine::Vec3> anchors[] = {
                {"DriverView", {0, 3, 2}},        {"FreeHandDriverView", {0, 1, 0}}, {"BridgeView_1", {50, 12, 80}},
                {"TrainFullView", {-20, 8, 0}},   {"StationViewLeft", {-6, 2, 30}},  {"StationViewRight", {6, 2, 30}},
            };
            for (const auto& [name, at] : anchors) {
                engine::GameObject& o = s.createObject(name);
                o.transform().setPosition(at);
                o.transform().setEulerAngles({0, 15, 0});
            }
            engine::GameObject& cam = s.createObject("MainCamera");
            cam.addComponent<engine::Camera>();
            cam.addComponent<StatusUI>();
            cam.addComponent<InputManager>();
            auto& follow = cam.addComponent<CameraSmoothFollowWithRotation>();
            follow.totalInitalViews = shots;
            follow._session = &session;
            // Runs last, so that extra setup finds the anchors, the camera and its components in
            // place.
            if (more) more(s);
        });
        rt.loadScene("Level");
        frames(2);  // the scene goes live, then starts
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(frameTime);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that falls just short, such as
    // 29.999, still gives 30 frames. The count follows the current frameTime: 2 seconds are 60
    // frames at 30 a second and 288 at 144.
    void seconds(float s) { frames(static_cast<int>(s / frameTime + 0.5f)); }
    float frameTime = kFrame60;
    // Valid once build() has run, since the camera comes into being with the scene.
    CameraSmoothFollowWithRotation& cam() { return *CameraSmoothFollowWithRotation::Instance; }
    engine::Transform& at(const char* name) { return rt.find(name)->transform(); }
    bool pressureInputOn() { return rt.find("MainCamera")->getComponent<InputManager>()->enabled(); }
    // Past the opening tour, in the free view.
    void play() {
        // The tour takes 1 + 1 + 1.5 = 3.5 seconds, so 3.7 is just past its end. The assertion
        // ends this helper but not the calling test, which goes on after a failure here.
        build();
        seconds(3.7f);
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    }
    void select(Mode mode) {
        // The mode must be set first: the call below takes no argument and picks the target by the
        // global mode.
        GlobalVariables::mCameraMode = mode;
        cam().SetTargetForCameraToFollow();
    }

    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    testing::RecordingSession session;
};

TEST_F(FollowCameraTest, TheOpeningTourVisitsEachShotThenHandsOverToPlay) {
    build();
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::InitialView);
    EXPECT_FALSE(pressureInputOn());
    const auto* camera = rt.find("MainCamera")->getComponent<engine::Camera>();
    EXPECT_EQ(camera->cullDistance(9), 200);
    EXPECT_EQ(camera->layerCullDistances[7], 0);

    struct Moment {
        float at;
        int shot;
        float secondsPerShot;
    };
    float now = 0;
    // The times count from the start of the level, so each step runs just the difference. Shots
    // change at 1 and 2 seconds; 2.1 and 3.4 lie near the two ends of the longer third shot.
    for (const Moment& m : {Moment{0.5f, 1, 1}, Moment{1.5f, 2, 1}, Moment{2.1f, 3, 1.5f}, Moment{3.4f, 3, 1.5f}}) {
        seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(now);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
        expectNear(cam().transform().position(), at(("Pos" + std::to_string(m.shot)).c_str()).position());
        EXPECT_EQ(cam().mf_TargetTimerForCameraChange, m.secondsPerShot) << "the last shot is held longer";
    }
    EXPECT_EQ(session.tourLastShots, 1) << "the doors close for the last shot";
    EXPECT_EQ(session.toursEnded, 0);
    // From 3.4 to 3.6 seconds, just across the end of the tour at 3.5.
    seconds(0.2f);
    EXPECT_EQ(session.toursEnded, 1) << "3.5 s after the start";
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::FreeHandView);
    EXPECT_EQ(cam().target, &at("FreeHandDriverView"));
    EXPECT_FALSE(pressureInputOn());
    // Now at 7.1 seconds. Pressure input comes on later than play itself, which is why it was
    // still off a moment ago.
    seconds(3.5f);
    EXPECT_TRUE(pressureInputOn()) << "7 s after the start";
}

TEST_F(FollowCameraTest, WithOneShotTheTourEndsAfterASecondWithoutTheLongLastShot) {
    build(1);
    seconds(0.9f);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    seconds(0.2f);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    // A single shot is both first and last, yet keeps the normal 1 second and not the 1.5 of a
    // last shot in a longer tour.
    EXPECT_EQ(cam().mf_TargetTimerForCameraChange, 1);
}

TEST_F(FollowCameraTest, EachViewSetsItsTargetAndFollowSettings) {
    play();
    struct Case {
        Mode mode;
        const char* target;  // nullptr: unchanged
        float distance, height;
        engine::Vec3 offset;
        float rotationDamping, heightDamping;
    };
    // From a starting point that no view leaves as it is.
    const auto scramble = [this] {
        // The values -1 and null mark a field as untouched. Wherever the table below expects them,
        // the view must leave that setting alone; StationView, for instance, sets distance and
        // height but neither offset nor damping.
        cam().target = nullptr;
        cam().distance = cam().height = cam().rotationDamping = cam().heightDamping = -1;
        cam().rotationOffSet = engine::Vec3(-1);
    };
    const Case cases[] = {
        {Mode::FreeHandView, "FreeHandDriverView", 10, 3.5f, {0, 10, 0}, 3, 2},
        {Mode::DriverView, "DriverView", 1, 0, {0, 0, 0}, 100, 100},
        {Mode::StationView, "StationViewLeft", 10, 5, engine::Vec3(-1), -1, -1},
        {Mode::CrashView, "FreeHandDriverView", 5, 5, {0, 0, 0}, 1, 2},
        {Mode::TrainFullView, "TrainFullView", -1, -1, {0, 0, 0}, -1, -1},
        {Mode::LevelCompleteView, nullptr, -1, -1, engine::Vec3(-1), -1, -1},
        {Mode::InitialView, nullptr, -1, -1, engine::Vec3(-1), -1, -1},
    };
    // No frame runs inside this loop, so the settings are compared exactly, before any following
    // or damping can alter them.
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.mode));
        scramble();
        select(c.mode);
        EXPECT_EQ(cam().target, c.target ? &at(c.target) : nullptr);
        EXPECT_EQ(cam().distance, c.distance);
        EXPECT_EQ(cam().height, c.height);
        EXPECT_EQ(cam().rotationOffSet, c.offset);
        EXPECT_EQ(cam().rotationDamping, c.rotationDamping);
        EXPECT_EQ(cam().heightDamping, c.heightDamping);
    }

    session.mb_IsStationLeftSide = false;
    select(Mode::StationView);
    EXPECT_EQ(cam().target, &at("StationViewRight"));

    // Created after the table has run, because CrashView prefers this object when it exists. The
    // table's row relies on its absence to see the fallback to FreeHandDriverView.
    rt.createObject("LevelFailedCameraView").transform().setPosition({3, 0, 40});
    select(Mode::CrashView);
    EXPECT_EQ(cam().target, &at("LevelFailedCameraView"));
}

TEST_F(FollowCameraTest, FixedViewsSitOnTheirAnchors) {
    play();
    select(Mode::DriverView);
    expectNear(cam().transform().position(), at("DriverView").position());  // at once

    select(Mode::StationView);
    // A fixed view takes its place from the anchor alone, so an absurd follow distance must make
    // no difference.
    cam().distance = 99;
    frames(1);
    expectNear(cam().transform().position(), at("StationViewLeft").position());
    expectNear(cam().transform().eulerAngles(), {0, 15, 0});

    // With a null target the camera finds the anchor that belongs to the mode. The call also
    // stores the mode in the global state.
    cam().SetCameraToStatic(nullptr, Mode::BridgeView_1);
    EXPECT_EQ(GlobalVariables::mCameraMode, Mode::BridgeView_1);
    EXPECT_EQ(cam().target, &at("BridgeView_1"));
    frames(1);
    expectNear(cam().transform().position(), at("BridgeView_1").position());

    cam().SetCameraToStatic(nullptr, Mode::DriverView);
    EXPECT_EQ(cam().target, &at("DriverView"));
}

TEST_F(FollowCameraTest, TheFreeViewSettlesBehindTheTargetAndLooksAtIt) {
    play();
    // Long enough for the damped motion to settle; what remains is covered by the looser 1e-2
    // tolerance below.
    seconds(10);
    // Yaw 15 of the anchor minus the offset 10; 10 back, 3.5 up.
    const engine::Vec3 target = at("FreeHandDriverView").position();
    // The yaw is 15 - 10 = 5 degrees. Ten units back along it from (0, 1, 0) and 3.5 up comes to
    // about (-0.87, 4.5, -9.96).
    const engine::Vec3 expected =
        target + engine::math::angleAxis(5, engine::math::kUp) * engine::Vec3(0, 0, -10) + engine::Vec3(0, 3.5f, 0);
    expectNear(cam().transform().position(), expected, 1e-2f);
    const engine::Vec3 facing = glm::normalize(target - cam().transform().position());
    expectNear(cam().transform().forward(), facing);
}

TEST_F(FollowCameraTest, TheCrashViewCirclesFifteenDegreesASecondAtAnyFrameRate) {
    play();
    select(Mode::CrashView);
    // The view starts with a zero offset, and 40 frames are two thirds of a second: 15 * 2/3 = 10
    // degrees.
    frames(40);
    EXPECT_NEAR(cam().rotationOffSet.y, 10, 1e-4f) << "a quarter degree a frame at 60 frames a second";
    for (float fps : {30.0f, 144.0f}) {
        frameTime = 1 / fps;
        // The offset keeps growing from one frame rate to the next, so each round measures its own
        // difference: 2 seconds at 15 degrees are 30.
        const float before = cam().rotationOffSet.y;
        seconds(2);
        EXPECT_NEAR(cam().rotationOffSet.y - before, 30, 1e-2f) << fps << " frames a second";
    }
}

// A finger sweeping 100 pixels in a 30th of a second, then lifting, turns the
// view as far at any frame rate.
TEST_F(FollowCameraTest, ASwipeTurnsTheViewAsFarAtAnyFrameRate) {
    play();
    std::vector<float> turns;
    for (int fps : {60, 30, 150}) {
        frameTime = 1.0f / static_cast<float>(fps);
        // Makes the sweep last a 30th of a second at each rate: 2 steps of 50 pixels, 1 of 100, or
        // 5 of 20. The rates are multiples of 30 so that this division is exact.
        const int steps = fps / 30;
        const float start = cam().rotationOffSet.y;
        script.touchBegan({400, 400});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            script.touchMoved({400 + 100.0f * static_cast<float>(i) / static_cast<float>(steps), 400});
            frames(1);
        }
        script.touchEnded({500, 400});
        // Leaves time for the coasting to die away, so that the whole turn is measured.
        seconds(3);
        // Swiping right lowers the offset, so subtracting this way round gives a positive turn.
        turns.push_back(start - cam().rotationOffSet.y);
    }
    // The sweep turns 2 * 4.5 = 9 degrees at 0.09 a pixel. Coasting then loses a tenth each 60th
    // of a second, and 4.05 + 3.645 + ... adds up to 40.5, which makes 49.5.
    EXPECT_NEAR(turns[0], 49.5f, 0.01f) << "at 60 frames a second: 4.5 for each half of the sweep, then 4.05, ...";
    EXPECT_NEAR(turns[1], turns[0], 0.01f) << "30 frames a second";
    EXPECT_NEAR(turns[2], turns[0], 0.01f) << "150 frames a second";
}

TEST_F(FollowCameraTest, ASwipeKeepsTurningTheFreeViewAndSlowsDown) {
    play();
    const float start = cam().rotationOffSet.y;
    script.touchBegan({400, 400});
    frames(1);
    EXPECT_EQ(cam().rotationOffSet.y, start) << "the first frame of a drag moves nothing";
    script.touchMoved({500, 400});
    frames(1);
    // 100 pixels in one frame turn the view by 9 degrees. After the finger lifts, each frame turns
    // nine tenths of the one before: 8.1, then 7.29.
    EXPECT_NEAR(cam().rotationOffSet.y, start - 9, 1e-4f);
    script.touchEnded({500, 400});
    frames(1);
    EXPECT_NEAR(cam().rotationOffSet.y, start - 9 - 8.1f, 1e-4f);
    frames(1);
    EXPECT_NEAR(cam().rotationOffSet.y, start - 9 - 8.1f - 7.29f, 1e-4f);

    // Dragging down raises the camera and dragging up lowers it. Both drags are long enough to run
    // into a limit, and the 60 frames let the motion end there.
    for (float dy : {-500.0f, 900.0f}) {
        script.touchBegan({400, 150});
        frames(1);
        script.touchMoved({400, 150 + dy});
        frames(1);
        script.touchEnded({400, 150 + dy});
        frames(60);
        EXPECT_EQ(cam().height, dy < 0 ? 10 : 3.5f) << "height stays within 3.5 to 10";
    }

    const float before = cam().rotationOffSet.y;
    script.touchBegan({50, 400});  // the left tenth of the screen
    frames(1);
    script.touchMoved({300, 400});
    frames(1);
    // At 0.09 degrees a pixel, this 250-pixel drag would turn the view by 22.5 degrees if it
    // counted as a swipe.
    EXPECT_NEAR(cam().rotationOffSet.y, before, 1e-3f) << "a touch outside the swipe area turns nothing";
}

// The head follows the finger's distance from where it touched down, at 0.1 degrees a pixel, and
// does not coast. Unlike in the free view, dragging right raises the offset.
TEST_F(FollowCameraTest, TheCabViewTurnsTheHeadAtMostTwentyDegrees) {
    play();
    select(Mode::DriverView);
    script.touchBegan({300, 400});
    frames(1);
    script.touchMoved({500, 400});
    frames(1);
    EXPECT_NEAR(cam().rotationOffSet.y, 20, 1e-4f) << "200 px is 20 degrees";
    script.touchMoved({600, 400});
    frames(1);
    EXPECT_NEAR(cam().rotationOffSet.y, 20, 1e-4f) << "300 px is still 20";
    script.touchMoved({250, 400});
    frames(1);
    // Measured from the start of the touch: 250 - 300 = -50 pixels, so -5 degrees. Adding up frame
    // by frame from the limit would give 20 - 35 = -15 instead.
    EXPECT_NEAR(cam().rotationOffSet.y, -5, 1e-4f);
    script.touchEnded({250, 400});
    frames(1);
    // Letting go brings the head straight ahead within one frame, exactly and without damping.
    EXPECT_EQ(cam().rotationOffSet, engine::Vec3(0));
}

}  // namespace
}  // namespace railhop
