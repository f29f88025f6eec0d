/*
 * Feeds argument lists to parseCommandLine() and compares the options and the error text that come
 * back, an empty error meaning the line was accepted. The local parse() helper builds the argument
 * array for the tests. They go from one line that sets many options, through a table of refused
 * lines with their exact messages, to the accepted combinations for stats, autopilot, level-check
 * and help runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace railhop {
namespace {

ParseResult parse(std::vector<const char*> args) {
    // The parser takes its arguments as main() does, program name first. The vector is passed by
    // value, so the insertion leaves the caller's list alone.
    args.insert(args.begin(), "railhop");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    // The options also have to be allowed together: --after has its --screenshot here, and
    // --headless has its --script.
    const auto r = parse({"--headless", "--script", "a.scenario", "--scene", "GreenIland_theme", "--level", "3",
                          "--train", "10", "--prefs", "memory", "--size", "1920x1080", "--fullscreen", "--no-ads",
                          "--screenshot", "shot.png", "--after", "2.5", "--verbose"});
    // An assertion rather than an expectation, because the option values below mean nothing if the
    // line was refused.
    ASSERT_EQ(r.error, "");
    const LaunchOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.scenario");
    EXPECT_EQ(o.scene, "GreenIland_theme");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.train, 10);
    EXPECT_EQ(o.prefs, "memory");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.noAds);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_FLOAT_EQ(o.after, 2.5f);
    EXPECT_TRUE(o.verbose);
}

// Shared by the three table rows that each add a different unwanted option to --check-levels.
constexpr const char* kCheckAlone =
    "--check-levels checks the level files on its own: it takes only --level N, --no-drive, --headless and "
    "--verbose";

TEST(CommandLineTest, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Messages are compared whole, so rewording one in the parser means changing it here too. The
    // numeric rows sit just outside the range, such as 51 for 1 to 50 and 151 for 50 to 150, and
    // 3x shows that a number with trailing text is refused.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--level"}, "option '--level' needs a value"},
        {{"--level", "51"}, "option '--level' needs a number from 1 to 50, got '51'"},
        {{"--train", "0"}, "option '--train' needs a number from 1 to 10, got '0'"},
        {{"--train", "3x"}, "option '--train' needs a number from 1 to 10, got '3x'"},
        {{"--size", "1280*800"}, "option '--size' needs WIDTHxHEIGHT in pixels, like 1280x800, got '1280*800'"},
        {{"--after", "-1", "--screenshot", "a.png"}, "option '--after' needs a number of seconds, got '-1'"},
        {{"--after", "2"}, "--after goes with --screenshot PATH or --stats"},
        {{"--headless"}, "--headless needs --script FILE, or --stats --after SECONDS"},
        {{"--headless", "--stats"}, "--headless needs --script FILE, or --stats --after SECONDS"},
        {{"--autopilot", "--headless"}, "--autopilot needs the level to drive: --level N"},
        {{"--autopilot", "--level", "3", "--pace", "151"}, "option '--pace' needs a percentage from 50 to 150, got '151'"},
        {{"--pace", "70"}, "--pace goes with --autopilot or --stats"},
        {{"--icons", "out", "--level", "3"}, "--icons FOLDER draws the icons on its own: it takes nothing else"},
        {{"--record", "run.rec"}, "--record FILE keeps a level's run: it needs --level N and goes without --script, "
                                  "--scene, --stats and --screenshot"},
        {{"--replay", "run.rec", "--level", "3"},
         "--replay FILE plays the recorded level on its own: it takes only --headless, --size and --verbose"},
        {{"--autopilot", "--level", "3", "--script", "a.scn"},
         "--autopilot drives a level on its own: leave out --script, --scene, --screenshot and --stats"},
        {{"--autopilot", "--level", "3", "--stats", "--after", "5"},
         "--autopilot drives a level on its own: leave out --script, --scene, --screenshot and --stats"},
        {{"--no-drive"}, "--no-drive goes with --check-levels"},
        {{"--check-levels", "--train", "2"}, kCheckAlone},
        {{"--check-levels", "--autopilot", "--level", "3"}, kCheckAlone},
        {{"--check-levels", "--prefs", "memory"}, kCheckAlone},
    };
    for (const auto& c : cases) {
        // Only the first argument is printed on failure; where rows share one, the expected
        // message tells them apart.
        EXPECT_EQ(parse(c.args).error, c.error) << c.args[0];
    }
}

TEST(CommandLineTest, AStatsRunDrivesForAsLongAsAskedWithOrWithoutAWindow) {
    for (const bool headless : {false, true}) {
        std::vector<const char*> args{"--stats", "--after", "30", "--level", "6"};
        // Headless is accepted without a script here because --stats comes with --after, the pair
        // the refusal message in the table names.
        if (headless) args.push_back("--headless");
        const ParseResult r = parse(args);
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.options.stats);
        EXPECT_FLOAT_EQ(r.options.after, 30);
        EXPECT_EQ(r.options.headless, headless);
    }
    // With a window, --after may be left out; the same line with --headless is refused in the
    // table above.
    EXPECT_EQ(parse({"--stats"}).error, "") << "stats of an ordinary run, printed when it ends";
}

TEST(CommandLineTest, TheAutopilotDrivesALevelWithOrWithoutAWindow) {
    for (const bool headless : {false, true}) {
        std::vector<const char*> args{"--autopilot", "--level", "6", "--train", "5"};
        if (headless) args.push_back("--headless");
        const ParseResult r = parse(args);
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.options.autopilot);
        EXPECT_EQ(r.options.level, 6);
        EXPECT_EQ(r.options.train, 5);
        EXPECT_EQ(r.options.headless, headless);
        // No --pace was given, so this pins the default.
        EXPECT_FLOAT_EQ(r.options.pace, 0.85f);
    }
    // The option is a percentage but is stored as a fraction, so 70 becomes 0.7.
    EXPECT_FLOAT_EQ(parse({"--autopilot", "--level", "6", "--pace", "70"}).options.pace, 0.7f);
}

TEST(CommandLineTest, TheLevelCheckTakesALevelAndCanLeaveOutTheDrives) {
    const ParseResult all = parse({"--check-levels"});
    EXPECT_EQ(all.error, "");
    EXPECT_TRUE(all.options.checkLevels);
    // The level is optional: it stays empty when not given, rather than holding some default
    // number.
    EXPECT_FALSE(all.options.level);
    EXPECT_FALSE(all.options.noDrive);
    // Uses together all four companions that kCheckAlone permits, so none of them may trip the
    // refusal.
    const ParseResult one = parse({"--check-levels", "--level", "14", "--no-drive", "--headless", "--verbose"});
    EXPECT_EQ(one.error, "");
    EXPECT_EQ(one.options.level, 14);
    EXPECT_TRUE(one.options.noDrive);
    EXPECT_NE(helpText().find("--check-levels"), std::string::npos);
}

TEST(CommandLineTest, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    // A bare --headless is refused in the table above, yet passes beside --version.
    EXPECT_EQ(parse({"--version", "--headless"}).error, "");
    EXPECT_NE(helpText().find("--no-ads"), std::string::npos);
}

}  // namespace
}  // namespace railhop
