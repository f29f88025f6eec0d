/*
 * Steps a Runtime, mostly by 0.1 s frames, and checks when deferred calls and coroutines run, how
 * a paused game clock affects each kind of wait, and what ends them. Deferred calls go on while
 * their component is disabled but end with its object; routines end when the object is
 * deactivated. The routines write their steps into vectors owned by the test, which must outlive
 * them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct Caller : Behaviour {
    std::vector<double> fired;
    int ticks = 0;
    void Fire() { fired.push_back(runtime().time().time); }
    void Tick() { ++ticks; }

    // Runs up to its first co_await as soon as it is started, so "begin" is there before any
    // frame. It then waits on game time, on one frame and on a child routine that has to finish
    // before this one goes on.
    Routine countdown(std::vector<std::string>* out) {
        out->push_back("begin");
        co_await waitSeconds(1.0f);
        out->push_back("after 1s");
        co_await nextFrame();
        out->push_back("next frame");
        co_await child(out);
        out->push_back("child done");
    }
    Routine child(std::vector<std::string>* out) {
        out->push_back("child");
        co_await waitRealSeconds(0.5f);
        out->push_back("child after 0.5s real");
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    Caller& make() { return rt.createObject("caller").addComponent<Caller>(); }
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) rt.frame(dt);
    }
    Runtime rt;
};

TEST_F(SchedulerTest, DeferredCallRunsOnceWhenDueAndCanBeCancelledByName) {
    Caller& c = make();
    c.invoke(&Caller::Fire, 0.25f);
    c.invoke(&Caller::Tick, 0.25f);
    EXPECT_TRUE(c.isInvoking(&Caller::Fire));
    c.cancelInvoke(&Caller::Tick);
    EXPECT_FALSE(c.isInvoking(&Caller::Tick));
    run(2);
    EXPECT_TRUE(c.fired.empty());
    // The frames end at 0.1, 0.2 and 0.3, so a call due at 0.25 runs in the third and records 0.3,
    // the time of that frame.
    run(1);
    ASSERT_EQ(c.fired.size(), 1u);
    EXPECT_NEAR(c.fired[0], 0.3, 1e-6);
    run(10);
    EXPECT_EQ(c.fired.size(), 1u);
    EXPECT_EQ(c.ticks, 0);
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsDeferredCallsAndGameTimeWaits) {
    Caller& c = make();
    std::vector<std::string> steps;
    c.invoke(&Caller::Fire, 0.05f);
    c.startRoutine(c.countdown(&steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    rt.time().timeScale = 0;
    run(100);
    EXPECT_TRUE(c.fired.empty());
    EXPECT_EQ(steps.size(), 1u);
    rt.time().timeScale = 1;
    run(10);  // game time 1.0
    EXPECT_EQ(c.fired.size(), 1u);
    EXPECT_EQ(steps.back(), "after 1s");
    run(1);
    EXPECT_EQ(steps.back(), "child");
    // The child waits on real time, so a pause does not hold it.
    rt.time().timeScale = 0;
    // Five frames of 0.1 s make up the 0.5 real seconds, and the parent resumes in the same frame
    // in which the child ends.
    run(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "after 1s", "next frame", "child",
                                               "child after 0.5s real", "child done"}));
}

TEST_F(SchedulerTest, DeferredCallsSurviveDisablingAndDieWithTheObject) {
    Caller& c = make();
    c.invokeRepeating(&Caller::Tick, 0.1f, 0.1f);
    c.setEnabled(false);
    run(3);
    EXPECT_EQ(c.ticks, 3);
    rt.destroy(c.gameObject());
    run(3);  // the object is freed: nothing may call into it
    EXPECT_EQ(rt.liveComponentCount(), 0);
}

struct SelfStopper : Behaviour {
    int resumed = 0;
    Routine loop() {
        for (;;) {
            co_await nextFrame();
            ++resumed;
            // Deactivates the object while this routine is itself running: the body still goes on
            // to the next co_await, but is not resumed from there.
            if (resumed == 3) gameObject().setActive(false);
        }
    }
};

TEST_F(SchedulerTest, RoutinesStopWhenTheirObjectIsDeactivatedEvenFromInside) {
    auto& s = rt.createObject("s").addComponent<SelfStopper>();
    s.startRoutine(s.loop());
    run(10);
    EXPECT_EQ(s.resumed, 3);
    EXPECT_EQ(rt.scheduler().routineCount(), 0);
    s.gameObject().setActive(true);
    run(3);
    EXPECT_EQ(s.resumed, 3) << "a stopped routine does not come back on reactivation";
}

TEST_F(SchedulerTest, UntilWaitsForAConditionChecksOncePerFrame) {
    Caller& c = make();
    bool open = false;
    int checks = 0;
    std::vector<std::string> steps;
    // The pointers are parameters, not captures, because a coroutine copies its parameters into
    // its own frame, while captures would live in this temporary lambda and be gone after the
    // statement.
    c.startRoutine([](bool* flag, int* n, std::vector<std::string>* out) -> Routine {
        co_await until([=] { ++*n; return *flag; });
        out->push_back("opened");
    }(&open, &checks, &steps));
    run(4);
    // Four frames give four checks, so starting the routine does not test the condition by itself.
    EXPECT_EQ(checks, 4);
    open = true;
    run(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"opened"}));
}

}  // namespace
}  // namespace engine
