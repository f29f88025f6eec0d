/*
 * Drives a TweenSystem through fixed frames and checks what its tweens write to transforms, tints
 * and value callbacks. A test starts tweens, runs some time and reads the result: values on the
 * way are compared within a tolerance, while most end values must match exactly. Completion
 * counters show that a tween's callback runs once, or not at all when it is cancelled quietly or
 * its object goes away. The last tests change the set of tweens from outside and from within the
 * callbacks themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/tintable.h"
#include "engine/tween/tween_system.h"
#include "tests/frame_time.h"
#include "tests/expect_near.h"

namespace engine {
namespace {

constexpr float kExact = 1e-4f;  // a tween lands where it was sent, to float rounding


// Keeps the last tint set, so a test can read back what the color and alpha tweens wrote through
// the Tintable interface.
struct Swatch : Component, Tintable {
    Color colour;
    Color tint() const override { return colour; }
    void setTint(const Color& c) override { colour = c; }
};

class TweenTest : public ::testing::Test {
protected:
    void run(float seconds) {
        // Rounded to whole frames, so that a float quotient just under a whole number does not
        // lose the last frame, on which the exact end checks depend.
        for (long i = std::lround(seconds / kFrame60); i > 0; --i) rt.frame(kFrame60);
    }

    // Must stay first: the system and the object below are created from it.
    Runtime rt;
    TweenSystem& tweens = rt.addSystem<TweenSystem>();
    GameObject& obj = rt.createObject("o");
};

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtTheEndAndCompletesOnce) {
    int completed = 0;
    const Vec3 target{3.1f, -4.3f, 5.7f};
    tweens.move(obj, target, 1).setOnComplete([&] { ++completed; });
    run(0.5f);
    expectNear(obj.transform().position(), target * 0.5f, kExact);
    EXPECT_EQ(tweens.count(obj), 1);
    run(0.5f);
    // Exact equality: the last frame has to leave the target itself, not a value interpolated from
    // summed frame times, which would carry rounding.
    EXPECT_EQ(obj.transform().position(), target);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0);
    // More frames after the end, to show that a finished tween does not complete again.
    run(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EasingShapesTheProgressAndZeroDurationEndsOnTheFirstFrame) {
    GameObject& other = rt.createObject("other");
    tweens.moveX(obj, 8, 1).setEase(Ease::EaseInQuad);
    tweens.scale(other, 2, 0);
    run(0.5f);
    // Half the time eased by squaring is a quarter of the way: 0.25 * 8 = 2.
    EXPECT_NEAR(obj.transform().position().x, 2, 1e-4f);
    EXPECT_EQ(other.transform().localScale(), Vec3(2));
    EXPECT_EQ(tweens.count(other), 0);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartIsReadWhenItBegins) {
    tweens.moveX(obj, 10, 1).setDelay(0.5f);
    run(0.25f);
    EXPECT_EQ(obj.transform().position().x, 0);
    // Moved during the delay. The tween must run from 4 to 10, so half way is 7; had it read its
    // start when it was made, half way would be 5.
    obj.transform().setPosition({4, 0, 0});
    run(0.25f);
    EXPECT_EQ(obj.transform().position().x, 4);
    run(0.5f);
    EXPECT_NEAR(obj.transform().position().x, 7, 1e-4f);
    run(0.5f);
    EXPECT_EQ(obj.transform().position().x, 10);
}

TEST_F(TweenTest, PingPongTurnsExactlyAtTheEndsAndCountsHalfTrips) {
    struct Case {
        int count;
        float endValue;
    };
    // The count is in half trips: one ends at the far value, two end back at the start, three at
    // the far value again.
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.count);
        // Outside the tween's range of 0 to 1, so a callback that is not called shows up.
        float value = -1;
        int completed = 0;
        tweens.value(obj, 0, 1, 1, [&](float v) { value = v; })
            .setLoop(Loop::PingPong, c.count)
            .setOnComplete([&] { ++completed; });
        for (int half = 1; half <= c.count; ++half) {
            run(0.5f);
            EXPECT_NEAR(value, 0.5f, 1e-4f);
            run(0.5f);
            // Odd half trips end on 1 and even ones on 0, exactly: a turn must not overshoot or
            // fall short by part of a frame.
            EXPECT_EQ(value, half % 2 == 1 ? 1.0f : 0.0f);
        }
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(value, c.endValue);
        EXPECT_EQ(tweens.count(), 0);
    }
}

TEST_F(TweenTest, EndlessPingPongKeepsTurning) {
    float value = -1;
    // With no count given, the tween goes on without end.
    tweens.value(obj, 2, 6, 1, [&](float v) { value = v; }).setLoop(Loop::PingPong);
    run(1);
    EXPECT_EQ(value, 6);
    run(1);
    EXPECT_EQ(value, 2);
    run(0.25f);
    EXPECT_NEAR(value, 3, 1e-3f);
    // 7 s in all. Seven half trips is an odd number, so the value is at the far end.
    run(4.75f);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(tweens.count(obj), 1);
}

TEST_F(TweenTest, LoopRestartsFromTheStartEachPass) {
    obj.transform().setPosition({0, 1, 0});
    int completed = 0;
    tweens.moveX(obj, 4, 1).setLoop(Loop::Loop, 3).setOnComplete([&] { ++completed; });
    // A quarter into the second pass: 0.25 * 4 = 1. The next run ends at 2.75 s, three quarters
    // into the third, at 3.
    run(1.25f);
    EXPECT_NEAR(obj.transform().position().x, 1, 1e-3f);
    run(1.5f);
    EXPECT_NEAR(obj.transform().position().x, 3, 1e-3f);
    EXPECT_EQ(completed, 0);
    run(0.25f);
    EXPECT_EQ(obj.transform().position(), Vec3(4, 1, 0));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PerAxisMovesLeaveTheOtherAxesAlone) {
    GameObject& parent = rt.createObject("parent");
    parent.transform().setPosition({10, 100, 0});
    GameObject& child = rt.createObject("child", &parent.transform());
    child.transform().setLocalPosition({1, 2, 3});
    obj.transform().setPosition({1, 2, 3});

    tweens.moveY(obj, 8, 1);
    // The child starts at world (11, 102, 3). World height 50 under a parent at height 100 is
    // local y -50, and local x 3 is world x 13, which the checks below expect.
    tweens.moveY(child, 50, 1);  // to world height 50
    tweens.moveLocalX(child, 3, 1);
    run(0.5f);
    obj.transform().setPosition({5, obj.transform().position().y, 3});  // someone else moves x meanwhile
    run(0.5f);
    // x is 5, not the 1 it had when the tween began: a per-axis move has to take the other axes as
    // they are now, or it would undo the change made half way.
    EXPECT_EQ(obj.transform().position(), Vec3(5, 8, 3));
    expectNear(child.transform().position(), {13, 50, 3}, kExact);
    expectNear(child.transform().localPosition(), {3, -50, 3}, kExact);
}

TEST_F(TweenTest, RotationTakesTheShorterArcAndPerAxisKeepsTheOtherAngles) {
    GameObject& turner = rt.createObject("turner");
    turner.transform().setLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the shorter way is 20 degrees through 0, so half way is 0; the longer way
    // would pass 180.
    tweens.rotateLocal(turner, {0, 10, 0}, 1);
    obj.transform().setEulerAngles({30, 45, 0});
    tweens.rotate(obj, {0, 0, 0}, 1, Axes::X);
    run(0.5f);
    // Compared as a difference of angles, since 0 and 360 are the same heading.
    EXPECT_NEAR(math::deltaAngle(turner.transform().localEulerAngles().y, 0), 0, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(math::deltaAngle(turner.transform().localEulerAngles().y, 10), 0, 1e-3f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // the two match.
    EXPECT_NEAR(std::abs(glm::dot(obj.transform().rotation(), math::fromEuler({0, 45, 0}))), 1, 1e-6f);
}

TEST_F(TweenTest, ScaleColourAlphaAndVectorValues) {
    Swatch& swatch = obj.addComponent<Swatch>();
    swatch.colour = {1, 1, 1, 1};
    GameObject& faded = rt.createObject("faded");
    Swatch& fadedSwatch = faded.addComponent<Swatch>();
    fadedSwatch.colour = {0.2f, 0.4f, 0.6f, 1};
    obj.transform().setLocalScale({2, 2, 2});
    Vec3 fed{-1};

    tweens.color(obj, {0, 0, 1, 0.5f}, 1);
    tweens.alpha(faded, 0, 1);
    // The 9 lies on an axis left out of the mask, so z has to stay at 2.
    tweens.scale(obj, {1, 1, 9}, 1, Axes::XY);
    tweens.value(faded, Vec3(0), Vec3(2, 4, 6), 1, [&](const Vec3& v) { fed = v; });
    run(0.5f);
    EXPECT_NEAR(swatch.colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(swatch.colour.a, 0.75f, 1e-4f);
    expectNear(fed, {1, 2, 3}, kExact);
    run(0.5f);
    EXPECT_EQ(swatch.colour, (Color{0, 0, 1, 0.5f}));
    // An alpha tween leaves red, green and blue as they were.
    EXPECT_EQ(fadedSwatch.colour, (Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(obj.transform().localScale(), Vec3(1, 1, 2));
    EXPECT_EQ(fed, Vec3(2, 4, 6));
}

TEST_F(TweenTest, OrientToPathFacesTheWayOfTravel) {
    tweens.move(obj, {10, 0, 0}, 1).setOrientToPath();
    run(0.5f);
    expectNear(obj.transform().forward(), math::kRight, kExact);
}

TEST_F(TweenTest, TimeScaleZeroFreezesOrdinaryTweensButNotRealTimeOnes) {
    GameObject& hand = rt.createObject("hand");
    int completed = 0;
    tweens.moveX(obj, 5, 1);
    tweens.scale(hand, 0.8f, 1).setRealTime().setOnComplete([&] { ++completed; });
    rt.time().timeScale = 0;
    run(1);
    EXPECT_EQ(obj.transform().position().x, 0);
    EXPECT_EQ(hand.transform().localScale(), Vec3(0.8f));
    EXPECT_EQ(completed, 1);
    rt.time().timeScale = 1;
    // The frozen tween still needs its full second, so no time was counted for it while the scale
    // was 0.
    run(1);
    EXPECT_EQ(obj.transform().position().x, 5);
}

TEST_F(TweenTest, StoppingAndCounting) {
    GameObject& other = rt.createObject("other");
    int completed = 0;
    auto done = [&] { ++completed; };
    // The handle is kept for its id, which cancels this one tween and leaves the object's other
    // two running.
    const Tween single = tweens.moveX(obj, 5, 1).setOnComplete(done);
    tweens.scale(obj, 3, 1).setOnComplete(done);
    tweens.moveY(obj, 5, 1).setOnComplete(done);
    tweens.moveX(other, 5, 1).setOnComplete(done);
    EXPECT_EQ(tweens.count(obj), 3);
    EXPECT_EQ(tweens.count(), 4);

    tweens.cancel(single.id());
    EXPECT_FALSE(tweens.isRunning(single.id()));
    EXPECT_EQ(tweens.count(obj), 2);
    single.setDelay(3);  // a handle to an ended tween is harmless

    run(0.5f);
    // Cancelled before its first frame, so x has not moved.
    EXPECT_EQ(obj.transform().position().x, 0);
    tweens.cancel(obj);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(obj.transform().position().y, 2.5f, 1e-4f);  // stays where it was stopped
    // With true the completion callback runs as part of the cancel; the cancels above leave it
    // uncalled.
    tweens.cancel(other, true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0);
    run(1);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(obj.transform().position().y, 2.5f, 1e-4f);
}

TEST_F(TweenTest, DestroyingTheObjectMidTweenDropsItsTweens) {
    GameObject& child = rt.createObject("child", &obj.transform());
    int completed = 0;
    tweens.move(obj, {5, 0, 0}, 1).setOnComplete([&] { ++completed; });
    tweens.alpha(child, 0, 1).setOnComplete([&] { ++completed; });
    run(0.5f);
    rt.destroy(obj);
    // The count is read after a further frame, not straight after the destroy.
    rt.frame(kFrame60);
    EXPECT_EQ(tweens.count(), 0);
    run(1);
    // Neither completion has run: losing the object, or the parent of the object, is not a
    // completion.
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, CallbacksMayStartTweensCancelAndDestroySafely) {
    GameObject& victim = rt.createObject("victim");
    tweens.moveX(victim, 9, 5);
    // This callback runs within a frame, so it starts a tween, destroys an object and cancels that
    // object's tweens while the frame is still under way.
    tweens.moveX(obj, 1, 0.5f).setOnComplete([&] {
        tweens.moveY(obj, 1, 0.5f);
        rt.destroy(victim);
        tweens.cancel(victim, true);
    });
    // Cancels itself from its own update: its completion runs once, from the cancel.
    int selfStopped = 0;
    // Declared ahead of the callback, which captures it by reference; the real id is stored before
    // the first frame runs.
    TweenId self = 0;
    auto stopEarly = [&](float v) {
        if (v > 0.25f) tweens.cancel(self, true);
    };
    self = tweens.value(obj, 0, 1, 1, stopEarly).setOnComplete([&] { ++selfStopped; }).id();
    run(0.5f);
    // The tween started from the callback begins next frame.
    EXPECT_EQ(obj.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(tweens.count(obj), 1);
    // Only the new move is left: the victim's tween and the one that cancelled itself are both
    // gone.
    EXPECT_EQ(tweens.count(), 1);
    rt.frame(kFrame60);
    // One unit in 0.5 s is a speed of 2, so one frame covers 2 * kFrame60.
    EXPECT_NEAR(obj.transform().position().y, 2 * kFrame60, 1e-5f);
    run(1);
    EXPECT_EQ(obj.transform().position(), Vec3(1, 1, 0));
    EXPECT_EQ(selfStopped, 1);
}

}  // namespace
}  // namespace engine
