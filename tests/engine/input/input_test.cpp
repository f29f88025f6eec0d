/*
 * Feeds scripted events through a real Runtime and checks the state Input shows afterwards. What a
 * test queues on the script stays out of sight until frame() runs the input phase; the phase then
 * turns it into touches, keys, wheel and screen size for that one frame. So the tests alternate
 * between queuing, running a frame and reading. Much of what they check is timing: which changes
 * may share a frame, and which must wait for the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { input.setBackend(&script); }
    void frame() { rt.frame(1 / 60.f); }
    // A function that returns a value cannot use ASSERT, so a missing touch is recorded as a
    // failure and Canceled is returned merely to let the test go on without a null dereference.
    TouchPhase phaseOf(int id) const {
        const Touch* t = input.touch(id);
        EXPECT_NE(t, nullptr) << "touch " << id;
        return t ? t->phase : TouchPhase::Canceled;
    }

    // Order matters: members go in reverse, so the script outlives the runtime whose Input was
    // given its address, and the reference below needs the runtime to exist already.
    ScriptedInputBackend script;
    Runtime rt;
    Input& input = rt.addSystem<Input>();
};

TEST_F(InputTest, TouchGoesThroughItsPhasesFrameByFrame) {
    script.touchBegan({100, 200}, 3);
    EXPECT_EQ(input.touches().size(), 0u) << "queued events wait for the next input phase";
    frame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(phaseOf(3), TouchPhase::Began);
    EXPECT_EQ(input.touch(3)->position, Vec2(100, 200));
    EXPECT_EQ(input.touch(3)->delta, Vec2(0));

    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);

    // Moves within one frame merge. The delta runs from last frame's place to the last move, (100,
    // 200) to (130, 190), which is (30, -10) and not the final step's (20, -10).
    script.touchMoved({110, 200}, 3);
    script.touchMoved({130, 190}, 3);
    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(input.touch(3)->delta, Vec2(30, -10));

    script.touchMoved({130, 190}, 3);  // no movement
    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);

    // The end brings a position of its own, so the last frame still has a delta: 135 - 130 = 5.
    // The ended touch stays listed for this frame and goes with the next.
    script.touchEnded({135, 190}, 3);
    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Ended);
    EXPECT_EQ(input.touch(3)->delta, Vec2(5, 0));

    frame();
    EXPECT_TRUE(input.touches().empty());
}

// A touch makes one change of phase per frame, so the four events of touch 1 need four frames. The
// wait is per touch: touch 2 begins in the first frame although its events were queued last.
TEST_F(InputTest, AQuickTapIsSeenOverTwoFramesAndLaterEventsOfThatTouchWaitBehindIt) {
    script.touchBegan({10, 10}, 1);
    script.touchEnded({10, 10}, 1);
    script.touchBegan({10, 10}, 1);
    script.touchEnded({12, 10}, 1);
    script.touchBegan({50, 50}, 2);
    script.touchCanceled({50, 50}, 2);
    std::vector<TouchPhase> one, two;
    for (int i = 0; i < 5; ++i) {
        frame();
        one.push_back(input.touch(1) ? input.touch(1)->phase : TouchPhase::Canceled);
        two.push_back(input.touch(2) ? input.touch(2)->phase : TouchPhase::Stationary);
    }
    using P = TouchPhase;
    EXPECT_EQ(one, (std::vector<P>{P::Began, P::Ended, P::Began, P::Ended, P::Canceled}));
    EXPECT_EQ(two, (std::vector<P>{P::Began, P::Canceled, P::Stationary, P::Stationary, P::Stationary}));
}

TEST_F(InputTest, PrimaryPointerIsTheFirstTouchDownUntilItLifts) {
    script.touchBegan({10, 20}, 0);
    frame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));

    // A second finger neither raises pointerDown nor moves the pointer, which goes on following
    // touch 0.
    script.touchBegan({500, 500}, 1);
    script.touchMoved({15, 25}, 0);
    frame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(15, 25));

    script.touchEnded({15, 25}, 0);
    frame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());

    frame();  // the second finger is still down but does not become the pointer
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vec2(15, 25));
}

TEST_F(InputTest, MouseButtonIsATouchAndTheMouseIsTrackedWhenUp) {
    // There is no mouse position at all until the first mouse event. After that it also serves as
    // the pointer's position while nothing is pressed.
    EXPECT_FALSE(input.mousePosition());
    script.mouseMoved({300, 40});
    frame();
    EXPECT_EQ(input.mousePosition(), Vec2(300, 40));
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 40));
    EXPECT_TRUE(input.touches().empty());

    script.touchBegan({310, 40}, Input::kMouseId);
    frame();
    EXPECT_EQ(phaseOf(Input::kMouseId), TouchPhase::Began);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.mousePosition(), Vec2(310, 40));
}

TEST_F(InputTest, TurnsOfTheWheelSinceTheLastFrameAddUpForThatFrameOnly) {
    script.wheel({0, 1});
    script.wheel({0.5f, 2});
    script.touchBegan({10, 10}, 1);  // a finger on the glass does not hold the wheel up
    frame();
    EXPECT_EQ(input.wheel(), Vec2(0.5f, 3));
    frame();
    EXPECT_EQ(input.wheel(), Vec2(0));
    script.wheel({0, -1});
    frame();
    EXPECT_EQ(input.wheel(), Vec2(0, -1));
}

TEST_F(InputTest, KeysGoDownAreHeldAndComeUpOneChangePerFrame) {
    script.keyDown("space");
    frame();
    EXPECT_TRUE(input.keyDown("space"));
    EXPECT_TRUE(input.key("space"));
    EXPECT_FALSE(input.keyUp("space"));
    EXPECT_FALSE(input.key("b"));

    script.keyDown("space");  // auto-repeat
    frame();
    EXPECT_FALSE(input.keyDown("space"));
    EXPECT_TRUE(input.key("space"));

    script.keyUp("space");
    frame();
    EXPECT_TRUE(input.keyUp("space"));
    EXPECT_FALSE(input.key("space"));

    // Pressed and released within one delivery, a key is still down for one whole frame; its
    // release is shown in the next. Otherwise a quick press would be missed by code that polls.
    script.keyDown("h");
    script.keyUp("h");
    frame();
    EXPECT_TRUE(input.keyDown("h"));
    EXPECT_TRUE(input.key("h"));
    frame();
    EXPECT_TRUE(input.keyUp("h"));
    EXPECT_FALSE(input.key("h"));
    frame();
    EXPECT_FALSE(input.keyUp("h"));
}

TEST_F(InputTest, BackKeyHoldsForOneFrameAndEscapeCountsAsBack) {
    script.back();
    frame();
    EXPECT_TRUE(input.backDown());
    frame();
    EXPECT_FALSE(input.backDown());

    // Back has no release to wait for, so two presses become two frames in a row with backDown()
    // true.
    script.back();
    script.back();
    frame();
    EXPECT_TRUE(input.backDown());
    frame();
    EXPECT_TRUE(input.backDown()) << "a second press in the same delivery is the next frame's";
    frame();
    EXPECT_FALSE(input.backDown());

    script.keyDown("escape");
    frame();
    EXPECT_TRUE(input.backDown());
    EXPECT_TRUE(input.keyDown("escape"));
}

TEST_F(InputTest, TakenKeysReachOnlyTheTakerAndComeBackWithTheNextFrame) {
    script.keyDown("h");
    frame();
    // Taking works at once, even on a key that is already held: other readers see "h" as up while
    // the taker still sees it down.
    input.takeKeys(true);
    EXPECT_FALSE(input.key("h"));
    EXPECT_TRUE(input.key("h", Input::Reader::Taker));
    script.keyDown("escape");
    frame();
    EXPECT_FALSE(input.backDown());
    EXPECT_FALSE(input.keyDown("escape"));
    EXPECT_TRUE(input.backDown(Input::Reader::Taker));
    // Only presses of this frame are listed; "h", held since the frame before, is not.
    EXPECT_EQ(input.takenKeysDown(), std::set<std::string>{"escape"});
    // Given back on the key that closes the page: the rest of the game hears it not.
    input.takeKeys(false);
    EXPECT_FALSE(input.backDown());
    frame();
    EXPECT_FALSE(input.keysTaken());
    EXPECT_TRUE(input.key("h")) << "a key held all along is held again";
}

// The force depends on the id, so the test also shows that the right touch is asked about: 2.5 + 1
// = 3.5 for touch 1.
struct FirmPress final : PressureSource {
    bool sensesPressure() const override { return true; }
    TouchPressure pressure(int id) const override { return {2.5f + static_cast<float>(id), 6.6f, 3, 0.5f}; }
};

TEST_F(InputTest, TouchPressureComesFromThePressureSource) {
    EXPECT_FALSE(input.pressureSource().sensesPressure());
    const TouchPressure none = input.pressureSource().pressure(0);
    EXPECT_EQ(none.force, 1);
    EXPECT_EQ(none.maxForce, -1);
    EXPECT_EQ(none.radius, -1);
    EXPECT_EQ(none.radiusTolerance, 0);

    script.touchBegan({1, 1}, 1);
    frame();
    EXPECT_EQ(input.touch(1)->pressure, 1);

    FirmPress firm;
    input.setPressureSource(&firm);
    frame();
    EXPECT_EQ(input.touch(1)->pressure, 3.5f);
    // The source is a local that dies before the fixture's runtime does, so it is unhooked first.
    input.setPressureSource(nullptr);
}

TEST_F(InputTest, ScreenSizeFollowsResizes) {
    EXPECT_EQ(input.screenSize(), Vec2(1280, 800));
    script.resize({1920, 1080});
    frame();
    EXPECT_EQ(input.screenSize(), Vec2(1920, 1080));
}

}  // namespace
}  // namespace engine
