/*
 * Feeds scripts to a runner and checks its language apart from the engine's own commands: how
 * lines split into words, how expectations compare, how waits turn into frames and which lines are
 * refused. Two queries added by the fixture, one giving a string the test can change and one
 * giving the frame count, make the results visible. Tests that call run more than once keep the
 * same runtime, so frame counts carry on from one script to the next.
 */
#include <gtest/gtest.h>

#include "engine/app/scenario_runner.h"
#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(ScenarioScriptTest, SplitsWordsQuotesEscapesAndComments) {
    const auto lines = parseScript("  expect text A == \"a \\\"b\\\"\\n\\\\c\"  # note\n\n# only a comment\nframes 3");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"expect", "text", "A", "==", "a \"b\"\n\\c"}));
    EXPECT_EQ(lines[0].quoted, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_THROW(parseScript("text \"open"), ScriptError);
    EXPECT_THROW(parseScript("text \"\\q\""), ScriptError);
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() : runner(rt, "t.scenario") {
        runner.addQuery("value", 0, [this](const ScenarioRunner::Args&) { return value; });
        runner.addQuery("frame", 0, [this](const ScenarioRunner::Args&) {
            return std::to_string(rt.time().frameCount);
        });
    }
    ScenarioRunner::Outcome run(const std::string& s) { return runner.run(s); }
    Runtime rt;
    ScenarioRunner runner;
    std::string value = "12";
};

TEST_F(ScenarioRunnerTest, ComparesNumbersTextAndColours) {
    struct Case {
        std::string value;
        std::string expectation;
        ScenarioRunner::Outcome outcome;
    };
    using O = ScenarioRunner::Outcome;
    // Text that isn't a number can be tested for equality or contents, but ordering it is a fault,
    // not a failure.
    const Case cases[] = {
        {"12", "value == 12", O::Passed},       {"12", "value == 12.0", O::Passed},
        {"12", "value < 13", O::Passed},        {"12", "value >= 13", O::Failed},
        {"R12", "value == R12", O::Passed},     {"R12", "value contains \"12\"", O::Passed},
        {"R12", "value != R13", O::Passed},     {"R12", "value < 3", O::ScriptFault},
        {"1,0,0,1", "value == 1,0.001,0,1", O::Passed}, {"1,0,0,1", "value == 0,1,0,1", O::Failed},
        {"Go Ahead", "value == \"Go Ahead\"", O::Passed},
        // Whole numbers exactly, however large; fractions within a ten-thousandth.
        {"10001", "value == 10000", O::Failed},  {"10001", "value != 10000", O::Passed},
        {"10000", "value <= 9999", O::Failed},   {"2147483647", "value == 2147483646", O::Failed},
        {"-5", "value == -5", O::Passed},        {"+5", "value == 5", O::Passed},
        {"0.29", "value == 0.29001", O::Passed}, {"906.2", "value == 906.20", O::Passed},
        {"906.2", "value == 906.3", O::Failed},
    };
    for (const auto& c : cases) {
        value = c.value;
        EXPECT_EQ(run("expect " + c.expectation), c.outcome) << c.value << " / " << c.expectation;
    }
}

TEST_F(ScenarioRunnerTest, WholeNumberArgumentsAreReadExactlyAndRangeChecked) {
    int got = 0;
    runner.addCommand("store", 1, 1, [&got](const ScenarioRunner::Args& a) { got = a.integer(0); });
    // 16777217 is 2^24 + 1, the first whole number a float can't hold, so a detour through float
    // would show. The smallest int is written as a subtraction because 2147483648 doesn't fit an
    // int literal.
    for (const int n : {123456789, 2147483647, -2147483647 - 1, 16777217}) {
        EXPECT_EQ(run("store " + std::to_string(n)), ScenarioRunner::Outcome::Passed);
        EXPECT_EQ(got, n);
    }
    for (const char* bad : {"2147483648", "-2147483649", "1.5", "1e3", "12abc", "", "+"}) {
        EXPECT_EQ(run(std::string("store \"") + bad + "\""), ScenarioRunner::Outcome::ScriptFault) << bad;
    }
}

TEST_F(ScenarioRunnerTest, WaitsInFramesOfASixtiethAndGivesUpAfterTheTimeout) {
    EXPECT_EQ(run("wait 1\nexpect frame == 60\nframes 2\nexpect frame == 62"), ScenarioRunner::Outcome::Passed);
    // Time carries on from frame 62. The wait stops at 100, and the half-second timeout then lasts
    // 0.5 x 60 = 30 frames, ending at 130.
    EXPECT_EQ(run("waituntil frame >= 100"), ScenarioRunner::Outcome::Passed);
    EXPECT_EQ(rt.time().frameCount, 100);
    EXPECT_EQ(run("waituntil value == 13 timeout 0.5"), ScenarioRunner::Outcome::Failed);
    EXPECT_EQ(rt.time().frameCount, 130);
}

// Every number is taken as written: nothing out of range is rounded, wrapped
// or cast into it, and a huge timeout is as long as it takes.
TEST_F(ScenarioRunnerTest, WaitsAndFramesOutOfRangeAreRefused) {
    for (const char* bad : {"wait -1", "wait 86401", "wait 1e30", "wait 1e400", "wait nan", "frames -3",
                            "frames 99999999999", "waituntil value == 12 timeout -1", "waituntil value == 12 timeout 1e39"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(run(bad), ScenarioRunner::Outcome::ScriptFault);
    }
    // The length is given because a plain C string would end at the NUL. The bad second line also
    // stops the good wait 1 before it, so the frame count stays 0.
    const std::string withNul("wait 1\nwa\0it 1", 14);
    EXPECT_EQ(run(withNul), ScenarioRunner::Outcome::ScriptFault);
    EXPECT_EQ(rt.time().frameCount, 0);
    value = "13";
    EXPECT_EQ(run("wait 0\nframes 0\nwaituntil value == 13 timeout 1e30"), ScenarioRunner::Outcome::Passed);
}

// A value noted now is what a later expectation compares with, by the same rules.
TEST_F(ScenarioRunnerTest, ComparesWithAValueNotedEarlier) {
    using O = ScenarioRunner::Outcome;
    EXPECT_EQ(run("note at value\nexpect value == noted at\nexpect value < noted at"), O::Failed);
    value = "12.00001";
    EXPECT_EQ(run("note at value\nframes 1\nexpect value == noted at"), O::Passed);
    // Noting again under the same name replaces the value. With n noted, two frames later the
    // count is n + 2, so the first check passes and the wait for n fails at once.
    EXPECT_EQ(run("note at frame\nframes 2\nexpect frame > noted at\nwaituntil frame == noted at timeout 0"),
              O::Failed);
    EXPECT_EQ(run("expect value == noted never"), O::ScriptFault);
    EXPECT_EQ(run("note at"), O::ScriptFault);
    EXPECT_EQ(run("note at nothing"), O::ScriptFault);
}

TEST_F(ScenarioRunnerTest, ChecksEveryLineBeforeRunningAny) {
    const char* bad[] = {"frames", "frames 1 2", "expect value", "expect nothing == 1", "expect value == 1 2",
                         "waituntil value == 1 timeout soon", "dance"};
    for (const char* line : bad) {
        // The valid frames 5 in front would move the frame count if lines ran before the whole
        // script was checked.
        EXPECT_EQ(run(std::string("frames 5\n") + line), ScenarioRunner::Outcome::ScriptFault) << line;
    }
    EXPECT_EQ(rt.time().frameCount, 0);
}

TEST_F(ScenarioRunnerTest, SceneLoadsAndRunsTheScenesFirstFrame) {
    int updates = 0;
    struct Counter : Behaviour {
        explicit Counter(int& n) : count(&n) {}
        void update() override { ++*count; }
        int* count;
    };
    rt.registerScene("Yard", [&updates](Scene& scene) { scene.createObject("Shunter").addComponent<Counter>(updates); });
    // One update proves that the scene command runs a frame itself; the expect adds none.
    EXPECT_EQ(run("scene Yard\nexpect scene == Yard"), ScenarioRunner::Outcome::Passed);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(run("scene Nowhere"), ScenarioRunner::Outcome::ScriptFault);
}

}  // namespace
}  // namespace engine
