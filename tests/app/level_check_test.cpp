/*
 * Runs checkLevels() on the embedded data files with level 3 replaced by a small made-up level,
 * and matches the faults it reports. level() fills in the leg time and the junction's shape, and
 * check() swaps the file and collects the messages. Each test spoils one aspect: the time allowed,
 * the clearance at the junction, or the course of the line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/level_check.h"
#include "content/data/data_files.h"

namespace railhop {
namespace {

using content::DataFile;

// Must equal the embedded file's name, since check() uses it both to drop the real level and to
// add the test one.
const std::string kFile = "content/levels/level_03.toml";

// A short level in level 3's place: one leg of 660 m at a limit of 60.
constexpr const char* kLevel = R"(level = 3
theme = "GreenIland_theme"
name = "Test"
leg_seconds = [LEG]
rewards = { coins = 100, xp = 40 }

[start]
platform = "left"

[[track]]
straight = 400

[[track]]
junction = { side = "left", radius = JUNCTION_RADIUS, turn = JUNCTION_TURN }

[[track]]
straight = 600

[[limit]]
at = 30
speed = 60

[[station]]
at = 700
side = "right"
name = "Halt"
)";

std::string level(const std::string& leg, const std::string& radius = "250", const std::string& turn = "12") {
    std::string text = kLevel;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"LEG", leg}, {"JUNCTION_RADIUS", radius},
                                   {"JUNCTION_TURN", turn}}) {
        // Replaces the first match only, which is enough as each placeholder occurs once. The
        // search is case-sensitive, so LEG does not hit leg_seconds.
        text.replace(text.find(from), from.size(), to);
    }
    return text;
}

std::vector<std::string> check(const std::string& text) {
    std::vector<DataFile> files;
    for (const DataFile& f : content::embeddedDataFiles()) {
        // The other files stay in, so the level is checked against the real data it refers to.
        if (f.name != kFile) files.push_back(f);
    }
    files.push_back({kFile, text});
    std::vector<std::string> faults;
    for (const content::DataError& e : checkLevels(files, 3, true)) faults.push_back(e.what());
    return faults;
}

TEST(LevelCheckTest, EachLegMustAllowTheSlowestTrainAFifteenthMoreThanTheAutopilotNeeds) {
    EXPECT_THAT(check(level("200")), testing::IsEmpty());
    const std::vector<std::string> faults = check(level("10"));
    ASSERT_EQ(faults.size(), 1u);
    // The position 4:16 is the leg's number inside the brackets of leg_seconds, on the fourth line
    // of kLevel. Adding lines above it or above the junction, reported at 13:1, shifts these
    // expectations. The computed seconds are left open.
    EXPECT_THAT(faults[0], testing::MatchesRegex(kFile + ":4:16: leg 1, Test to Halt: train 1 \\(Royal Chugger\\), "
                                                         "the slowest, needs [0-9]+ s for it at 85 % of the limits, "
                                                         "so it should allow at least [0-9]+ s \\(15 % more\\), not "
                                                         "10 s"));
}

TEST(LevelCheckTest, AJunctionsDeadEndMustBeClosedClearOfTheLine) {
    // So wide and shallow a turnout that the line is still beside the spur's buffer stop.
    const std::vector<std::string> faults = check(level("200", "2000", "3"));
    ASSERT_EQ(faults.size(), 1u) << "and no drive into it";
    EXPECT_THAT(faults[0], testing::MatchesRegex(kFile + ":13:1: the buffer stop of the junction's dead end stands "
                                                         "[0-9.]+ m from the line the train takes, in its way: .*"));
}

TEST(LevelCheckTest, ALineThatComesBackOverItselfIsRefused) {
    // Two half turns bring the line back across its own start.
    std::string text = level("200");
    text.replace(text.find("[[track]]\nstraight = 600\n"), 25,
                 "[[track]]\nstraight = 600\n\n[[track]]\ncurve = { radius = 100, turn = 180 }\n\n[[track]]\n"
                 "straight = 300\n\n[[track]]\ncurve = { radius = 100, turn = 180 }\n\n[[track]]\nstraight = 700\n");
    const std::vector<std::string> faults = check(text);
    // Such a layout may bring further faults, so only the first is examined.
    ASSERT_FALSE(faults.empty());
    EXPECT_THAT(faults[0], testing::MatchesRegex(kFile + ":[0-9]+:1: brings the line back over itself: at [0-9]+ m it "
                                                         "runs within 8 m of where it was at [0-9]+ m"));
}

}  // namespace
}  // namespace railhop
