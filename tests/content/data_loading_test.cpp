/*
 * Checks that the game's data files load, and that faulty ones are refused with a message naming
 * the file and the line at fault. Each test starts from the embedded files, swaps, adds or drops
 * some in a copied list, and passes the list to loadContent, which throws a DataError on a fault,
 * or to checkContent, which collects faults in a list. Most of the broken levels are one-edit
 * variants of the small level in kLevel, so the expected line numbers are counted in that text
 * after the edit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/data/content_library.h"
#include "content/data/data_error.h"

namespace railhop::content {
namespace {

// Copies the list into a vector, so that a test can add and erase entries while the embedded list
// stays as it is.
std::vector<DataFile> shippedFiles() {
    const auto files = embeddedDataFiles();
    return {files.begin(), files.end()};
}

// The shipped files with one file replaced (or added) by `text`.
std::vector<DataFile> withFile(const std::string& name, const std::string& text) {
    std::vector<DataFile> files;
    for (const DataFile& f : embeddedDataFiles()) {
        if (f.name != name) files.push_back(f);
    }
    // The new text goes in last whether or not the name was there before, so a replaced file also
    // moves to the end of the list.
    files.push_back({name, text});
    return files;
}

TEST(DataLoadingTest, EveryShippedFileLoads) {
    // loadContent throws on a fault, so a shipped file that breaks a rule fails the test here,
    // before any count is compared.
    const ContentLibrary library = loadContent(embeddedDataFiles());
    ASSERT_EQ(library.trains.size(), 10u);
    for (size_t i = 0; i < library.trains.size(); ++i) {
        const TrainPlan& t = library.trains[i];
        // Trains stand in the order of their numbers: train 1 at index 0, train 10 at index 9.
        // Code that looks a train up by its number minus one relies on this.
        EXPECT_EQ(t.number, static_cast<int>(i) + 1);
        EXPECT_LE(t.topSpeed, 180);
        EXPECT_GE(t.topSpeed, 100) << t.name << " could not keep up with the faster limits";
    }
    // Each train differs in pull (torque per tonne) and top speed from the one before.
    for (size_t i = 1; i < library.trains.size(); ++i) {
        const TrainPlan& a = library.trains[i - 1];
        const TrainPlan& b = library.trains[i];
        EXPECT_TRUE(a.topSpeed != b.topSpeed || a.torque != b.torque) << b.name;
    }

    ASSERT_EQ(library.themes.size(), 5u);
    const ThemePlan* green = library.theme("GreenIland_theme");
    ASSERT_NE(green, nullptr);
    std::vector<int> built;
    // levelsOf gives plans rather than bare numbers, so this holds the theme's levels that have a
    // file, not all those the theme lists.
    for (const LevelPlan* l : library.levelsOf(*green)) built.push_back(l->level);
    for (int needed : {1, 3, 6}) {
        EXPECT_NE(std::find(built.begin(), built.end(), needed), built.end()) << "level " << needed;
    }
    const LevelPlan* three = library.level(3);
    ASSERT_NE(three, nullptr);
    // The autopilot test edits and drives this level's junction, so level 3 cannot lose it without
    // breaking that test too.
    EXPECT_TRUE(std::any_of(three->track.begin(), three->track.end(),
                            [](const TrackPiece& p) { return p.kind == TrackPiece::Kind::Junction; }));
    ASSERT_NE(library.level(4), nullptr);
    EXPECT_FALSE(library.level(4)->signals.empty());
    ASSERT_NE(library.level(6), nullptr);
    EXPECT_EQ(library.level(6)->stops(), 3);
    EXPECT_FALSE(library.level(1)->tutorials.empty());
}

constexpr const char* kLevel = R"(level = 1
theme = "GreenIland_theme"
name = "Test"
leg_seconds = [100]
rewards = { coins = 100, xp = 100 }

[start]
platform = "left"

[[track]]
straight = 400

[[track]]
junction = { side = "left" }

[[track]]
straight = 600

[[station]]
at = 700
side = "right"
name = "Halt"
)";

// Changes only the first match, so `from` must be specific enough to hit the intended line: `side
// = "right"` finds the station, as the junction's side is left. When `from` is not in the text,
// the expectation names it and the replace then throws, because npos lies past the end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// One fault to provoke: `text` takes the place of the shipped `file`, and the resulting error is
// compared with `where` and `what`.
struct BrokenFile {
    std::string file;
    std::string text;
    std::string where;  // "file:line:" that the error must begin with
    std::string what;   // part of the message
};

TEST(DataLoadingTest, ABrokenFileIsReportedWithItsFileAndLine) {
    const std::string level = "content/levels/level_01.toml";
    const std::string trains = "content/trains.toml";
    const std::string themes = "content/themes.toml";
    // An unknown name gives an empty text, in which replaced() then finds nothing to change and
    // reports it.
    const auto shipped = [](const std::string& name) {
        for (const DataFile& f : embeddedDataFiles()) {
            if (f.name == name) return std::string(f.text);
        }
        return std::string();
    };
    const std::vector<BrokenFile> cases = {
        {level, replaced(kLevel, "straight = 400", "straight = = 400"), level + ":11:", ""},
        {level, replaced(kLevel, "name = \"Halt\"\n", ""), level + ":19:", "has no 'name'"},
        {level, replaced(kLevel, "at = 700", "at = \"700\""), level + ":20:", "should be a number"},
        {level, replaced(kLevel, "side = \"right\"", "sidde = \"right\""),
         level + ":21:", "'sidde' is not a field; did you mean 'side'"},
        {level, replaced(kLevel, "side = \"right\"", "side = \"up\""), level + ":21:", "not one of: left, right"},
        {level, replaced(kLevel, "at = 700", "at = 1400"), level + ":20:", "line runs from"},
        {level, replaced(kLevel, "at = 700", "at = 450"), level + ":20:", "over the junction"},
        {level, replaced(kLevel, "at = 700", "at = 110"), level + ":19:1:", "platform begins at 10 m"},
        {level, kLevel + std::string("\n[[limit]]\nat = 200\nspeed = 50\n[[limit]]\nat = 205\nspeed = 80\n"),
         level + ":28:6:", "5 m from the one at 200 m (line 24)"},
        {level, replaced(kLevel, "leg_seconds = [100]", "leg_seconds = [100, 50]"), level + ":4:", "2 entries"},
        {level, replaced(kLevel, "[[track]]\nstraight = 600\n", "[[station]]\nat = 100\nside = \"left\"\n"),
         level + ":13:", "cannot end the line"},
        {level, replaced(kLevel, "theme = \"GreenIland_theme\"", "theme = \"Moon\""), level + ":2:", "'Moon'"},
        // A line that would never finish building, and one that runs on far past its stops.
        {level, replaced(kLevel, "straight = 600", "straight = 600\n[[track]]\nstraight = 5000\n[[track]]\n"
                                                   "straight = 5000\n[[track]]\nstraight = 5000"),
         level + ":22:", "makes the line 16052 m long, but a level's line may be 15000 m at most"},
        {level, replaced(kLevel, "straight = 600", "straight = 3000"), level + ":16:",
         "runs on 2752 m past the last stop (Halt at 700 m)"},
        {level, replaced(kLevel, "theme = \"GreenIland_theme\"", "theme = \"DesertTheme2\""), level + ":1:",
         "does not hold"},
        {level, replaced(kLevel, "straight = 600", "straight = 600\nslope = 9"), level + ":18:", "between -6 and 6"},
        {level, kLevel + std::string("\n[[bridge]]\nfrom = 800\nto = 840\n[[bridge]]\nfrom = 950\nto = 990\n"),
         level + ":27:", "one bridge"},
        {trains, replaced(shipped(trains), "number = 2\n", "number = 3\n"), trains + ":", "numbered 1 to 10"},
        {trains, replaced(shipped(trains), "top_speed = 100", "top_speed = 100\nwheel_radius_ = 1"), trains + ":",
         "no field 'wheel_radius_'"},
        {trains,
         replaced(shipped(trains), "top_speed = 100\ntorque = 225000\nwheel_radius = 0.6",
                  "top_speed = 130\ntorque = 225000\nwheel_radius = 0.5"),
         trains + ":", "can reach"},
        {themes, replaced(shipped(themes), "sky = \"#1d2c57\"", "sky = \"#1d2c5\""), themes + ":", "not a colour"},
        {themes, replaced(shipped(themes), "levels = [2, 7,", "levels = [1, 7,"), themes + ":", "already belongs"},
        {themes, replaced(shipped(themes), "settlement = \"adobe\"", "settlement = \"igloo\""), themes + ":",
         "not one of: village, adobe, farms, town"},
        {themes, replaced(shipped(themes), "crops = [", "cropz = ["), themes + ":", "needs the colours of the crops"},
        {themes, replaced(shipped(themes), "woods = 0.03", "woods = 3"), themes + ":", "woods"},
    };
    for (const BrokenFile& c : cases) {
        // Names the case in any failure below, since all cases share the same expectations.
        SCOPED_TRACE(c.where + " " + c.what);
        try {
            loadContent(withFile(c.file, c.text));
            // Reached only when loadContent returns, which means the broken file was accepted.
            ADD_FAILURE() << "loaded without complaint";
        } catch (const DataError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this asks
            // that the message begins with the place.
            EXPECT_EQ(message.rfind(c.where, 0), 0u) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
            EXPECT_EQ(e.file(), c.file);
            // For the trains and themes cases, whose `where` has no line, this is what proves that
            // the error still carries one.
            EXPECT_GT(e.line(), 0);
        }
    }
}

TEST(DataLoadingTest, TwoFilesOfOneLevelOrAMissingFileAreFaults) {
    std::vector<DataFile> twice = shippedFiles();
    std::string copy;
    for (const DataFile& f : embeddedDataFiles()) {
        if (f.name == "content/levels/level_01.toml") copy = f.text;
    }
    // The copy comes after the original in the list, and the message blames the copy while
    // pointing back to the original.
    twice.push_back({"content/levels/level_01_copy.toml", copy});
    // The inner try compares the whole message, then throws the error on. Without the rethrow,
    // EXPECT_THROW would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                loadContent(twice);
            } catch (const DataError& e) {
                EXPECT_STREQ(e.what(),
                             "content/levels/level_01_copy.toml:5:1: is level 1, as "
                             "content/levels/level_01.toml is already");
                throw;
            }
        },
        DataError);

    std::vector<DataFile> noTrains;
    for (const DataFile& f : embeddedDataFiles()) {
        if (f.name != "content/trains.toml") noTrains.push_back(f);
    }
    EXPECT_THROW(loadContent(noTrains), DataError);
}

// Leaves the list whole when no file has this name.
std::vector<DataFile> withoutFile(const std::string& name) {
    std::vector<DataFile> files = shippedFiles();
    std::erase_if(files, [&](const DataFile& f) { return f.name == name; });
    return files;
}

// Keeps the order in which the check reports its faults, which the tests below compare by
// position.
std::vector<std::string> faultsOf(const ContentCheck& check) {
    std::vector<std::string> out;
    for (const DataError& e : check.faults) out.push_back(e.what());
    return out;
}

// The second argument of checkContent is the level the game is to start with. It decides which
// further questions are asked: with 1, level 1's XP but not the missing level 3; with 3, the
// reverse.
TEST(DataLoadingTest, TheCheckGoesOnPastABrokenFileAndAsksWhatTheGameStartsWithout) {
    const std::string one = "content/levels/level_01.toml";
    const std::string three = "content/levels/level_03.toml";
    EXPECT_THAT(faultsOf(checkContent(embeddedDataFiles(), 1)), testing::IsEmpty());

    // Level 3 has no file, and level 1 asks for more than 100 s of driving
    // (500 XP) can earn without a horn zone.
    const std::string greedy = replaced(kLevel, "xp = 100", "xp = 501");
    // Level 3 is left out altogether, while level 1 is taken out only to be put back with its
    // greedy text.
    std::vector<DataFile> files = withoutFile(three);
    std::erase_if(files, [&](const DataFile& f) { return f.name == one; });
    files.push_back({one, greedy});
    EXPECT_NO_THROW(loadContent(files)) << "the game plays on without them";
    EXPECT_TRUE(checkContent(files).loads);
    EXPECT_THAT(faultsOf(checkContent(files, 1)),
                testing::ElementsAre(one + ":5:31: three stars ask for 501 XP, but a drive can earn at most 500: 5 a "
                                           "second of the legs' 100 s and 250 for each of its 0 horn zones"));
    const std::vector<std::string> missing = faultsOf(checkContent(files, 3));
    ASSERT_EQ(missing.size(), 1u) << "level 1's XP is not asked about";
    // The pattern must match the whole message, but leaves line and column open, so that
    // themes.toml can change.
    EXPECT_THAT(missing[0], testing::MatchesRegex("content/themes.toml:[0-9]+:[0-9]+: 'GreenIland_theme' lists "
                                                  "level 3, but no level file is level 3 \\(write "
                                                  "content/levels/level_03.toml\\)"));

    // Two broken files are both reported, and level 3, whose file is there
    // but broken, is not missing as well.
    const std::string broken = replaced(kLevel, "straight = 400", "straight = = 400");
    // Only level 1 has to be taken out first, as level 3 was already missing from the list. A
    // second file for either would be a fault of its own.
    std::erase_if(files, [&](const DataFile& f) { return f.name == one; });
    files.push_back({one, broken});
    files.push_back({three, broken});
    const ContentCheck check = checkContent(files, 3);
    // Unlike a missing level or too high a reward, a file that cannot be read keeps the content
    // from loading.
    EXPECT_FALSE(check.loads);
    const std::vector<std::string> both = faultsOf(check);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].rfind(one + ":11:", 0), 0u) << both[0];
    EXPECT_EQ(both[1].rfind(three + ":11:", 0), 0u) << both[1];
}

}  // namespace
}  // namespace railhop::content
