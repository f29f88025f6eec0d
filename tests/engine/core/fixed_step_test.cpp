#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct StepCounter : Behaviour {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

class FixedStepTest : public ::testing::Test {
protected:
    FixedStepTest() { rt.frame(0); }  // the counter starts; no time passes
    Runtime rt;
    StepCounter& counter = rt.createObject("counter").addComponent<StepCounter>();
};

TEST_F(FixedStepTest, ALongFrameRunsAsManyStepsAsItsTimeCallsFor) {
    rt.frame(0.05f);
    EXPECT_EQ(counter.steps, 2);
    rt.frame(0.05f);  // the half step left over from the first frame completes a third
    EXPECT_EQ(counter.steps, 5);
}

TEST_F(FixedStepTest, AFrameLongerThanAThirdOfASecondIsClampedToIt) {
    rt.frame(5.0f);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, Time::kMaximumDeltaTime);
    EXPECT_EQ(counter.steps, static_cast<int>(Time::kMaximumDeltaTime / Time::kFixedDeltaTime));
}

TEST_F(FixedStepTest, TimeScaleZeroRunsNoStepsAndHalfSpeedHalfAsMany) {
    rt.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(counter.steps, 0);
    rt.time().timeScale = 0.5f;
    for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(counter.steps, 50);
}

// However the frames fall, after every frame the steps run so far are the
// whole steps in the time elapsed: none lost, none doubled.
TEST_F(FixedStepTest, NoStepIsLostOrDoubledAcrossFrames) {
    struct Case {
        const char* name;
        std::vector<float> frames;  // repeated until 10 s have passed
    };
    const std::vector<Case> cases = {
        {"30 fps", {1.0f / 30}},
        {"50 fps, one step a frame", {0.02f}},
        {"60 fps", {1.0f / 60}},
        {"144 fps", {1.0f / 144}},
        {"uneven", {0.004f, 0.031f, 0.0166f, 0.02f, 0.0001f, 0.045f, 0.0099f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        StepCounter& steps = runtime.createObject("counter").addComponent<StepCounter>();
        runtime.frame(0);
        double elapsed = 0;
        for (size_t i = 0; elapsed < 10.0; ++i) {
            const float dt = c.frames[i % c.frames.size()];
            runtime.frame(dt);
            elapsed += dt;
            const int expected = static_cast<int>(std::floor(elapsed / Time::kFixedDeltaTime + 1e-6));
            ASSERT_EQ(steps.steps, expected) << "after " << elapsed << " s";
        }
    }
}

}  // namespace
}  // namespace engine
