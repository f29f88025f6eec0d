/*
 * Checks the tables that tie enum values to their names and numbers. One template walks an enum's
 * entries and proves that names and numbers are unique and convert both ways; another flattens the
 * entries into pairs, so that a whole enum can be compared with a fixed list. The last test covers
 * input that matches no entry.
 */
#include "game/core/enums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace railhop {
namespace {

// Set insertion reports a duplicate through `.second`, which catches two entries sharing a name or
// a number. The two lookups then have to agree with the table in both directions. The check covers
// just the entries in the table, so an enumerator left out of it goes unnoticed here.
template <NamedEnum E>
void expectEachValueHasOneNameThatReadsBack() {
    std::set<std::string_view> names;
    std::set<std::int32_t> numbers;
    for (const auto& entry : enumEntries<E>()) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_TRUE(names.insert(entry.name).second) << "a name twice";
        EXPECT_TRUE(numbers.insert(static_cast<std::int32_t>(entry.value)).second) << "a number twice";
        EXPECT_EQ(enumName(entry.value), entry.name);
        EXPECT_EQ(parseEnum<E>(entry.name), entry.value);
    }
}

// Enums are not found automatically: a new one is checked only once it has its own line here.
TEST(Enums, EachValueHasOneNameThatReadsBack) {
    expectEachValueHasOneNameThatReadsBack<eGAME_STATE>();
    expectEachValueHasOneNameThatReadsBack<eCURRENT_SCENE>();
    expectEachValueHasOneNameThatReadsBack<eMENU_STATE>();
    expectEachValueHasOneNameThatReadsBack<e_CAMERA_MODE>();
    expectEachValueHasOneNameThatReadsBack<CAMERA_MODE>();
    expectEachValueHasOneNameThatReadsBack<eTRIGGER_STATE>();
    expectEachValueHasOneNameThatReadsBack<eDIRECTION_TO_CHANGE>();
    expectEachValueHasOneNameThatReadsBack<e_TRAIN_SIGNAL>();
    expectEachValueHasOneNameThatReadsBack<e_INSTRUCTION_STATE>();
    expectEachValueHasOneNameThatReadsBack<e_INSTRUCTION_TRIGGER>();
    expectEachValueHasOneNameThatReadsBack<e_TRAINSELECTIONPAGE_sSTATE>();
    expectEachValueHasOneNameThatReadsBack<e_POPUP_STATE>();
    expectEachValueHasOneNameThatReadsBack<eBUTTON_CALL_STATE>();
    expectEachValueHasOneNameThatReadsBack<eADS_STATE>();
    expectEachValueHasOneNameThatReadsBack<eACHIEVEMENTS_STATE>();
    expectEachValueHasOneNameThatReadsBack<eACHIEVEMENTSTAG>();
}

// Keeps the table's order, so the comparisons below also fail when entries are reordered. The
// string views do not own their text and rely on the entry names outliving this call.
template <NamedEnum E>
std::vector<std::pair<std::string_view, std::int32_t>> numbered() {
    std::vector<std::pair<std::string_view, std::int32_t>> out;
    for (const auto& entry : enumEntries<E>()) out.emplace_back(entry.name, static_cast<std::int32_t>(entry.value));
    return out;
}

using Numbers = std::vector<std::pair<std::string_view, std::int32_t>>;

// Scripts may write the shared state's fields by number (`global mGameState
// 1`), so these numbers must stay as they are.
TEST(Enums, TheNumbersScriptsWriteStay) {
    // The whole list is compared, so adding, removing, renaming or renumbering a value fails the
    // test. Spelling counts too: names such as "InititalAniamtion" and "Accelration" below must
    // match the table letter for letter.
    EXPECT_EQ(numbered<eGAME_STATE>(), (Numbers{{"InitialDelay", 0}, {"GamePlay", 1}, {"LevelComplete", 2},
                                                {"LevelFailed", 3}, {"Pause", 4}, {"Station", 5}, {"Crash", 6},
                                                {"Instruction", 7}, {"ExitPopUp", 8}, {"Share", 9}, {"Rate", 10},
                                                {"None", 11}}));
    EXPECT_EQ(numbered<eCURRENT_SCENE>(),
              (Numbers{{"Menu", 0}, {"TrainSelection", 1}, {"LevelSelection", 2}, {"GamePlay", 3}}));
    // The numbers have gaps: 2, 3, 10 and 11 belong to no menu state. Closing them up would shift
    // later values, for example TrainSelection from 4 to 2.
    EXPECT_EQ(numbered<eMENU_STATE>(), (Numbers{{"Menu", 0}, {"Settings", 1}, {"TrainSelection", 4},
                                                {"LevelSelection", 5}, {"InititalAniamtion", 6}, {"ExitPopUp", 7},
                                                {"Share", 8}, {"Rate", 9}, {"Sharepop", 12}}));
    EXPECT_EQ(numbered<e_CAMERA_MODE>(),
              (Numbers{{"InitialView", 0}, {"FreeHandView", 1}, {"DriverView", 2}, {"StationView", 3},
                       {"CrashView", 4}, {"LevelCompleteView", 5}, {"BridgeView_1", 6}, {"TrainFullView", 7},
                       {"FrontView", 8}, {"BridgeView_2", 9}}));
    EXPECT_EQ(numbered<e_INSTRUCTION_TRIGGER>(),
              (Numbers{{"SpeedTrigger", 0}, {"ChangeDirectionLeft_Trigger", 1}, {"ChangeDirectionRight_Trigger", 2},
                       {"HornTrigger", 3}, {"StationStopTrigger", 4}, {"AITrainSignalTrigger", 5}, {"NoTrigger", 6}}));
    EXPECT_EQ(numbered<e_INSTRUCTION_STATE>(),
              (Numbers{{"NoInstruction", 0}, {"Accelration", 1}, {"Break", 2}, {"CameraButton", 3},
                       {"CameraFreeHandMode", 4}, {"CameraDriverMode", 5}, {"Horn", 6}, {"ChangeDirection_Left", 7},
                       {"ChangeDirection_Right", 8}, {"Speed", 9}, {"XpPoints", 10}, {"TimeForLevels", 11},
                       {"SpeedLimit", 12}, {"ChangeDirection", 13}, {"Signals", 14}, {"Reverse", 15}}));
}

TEST(Enums, UnknownNamesAndNumbersHaveNoMatch) {
    // Matching is exact: case counts, and a trailing space is not trimmed.
    EXPECT_EQ(parseEnum<eGAME_STATE>("gameplay"), std::nullopt);
    EXPECT_EQ(parseEnum<eGAME_STATE>("GamePlay "), std::nullopt);
    EXPECT_EQ(parseEnum<eGAME_STATE>(""), std::nullopt);
    // 2 falls in a gap of the menu states and -1 lies below the button states. A number without an
    // entry gives an empty name instead of an error.
    EXPECT_EQ(enumName(static_cast<eMENU_STATE>(2)), "");
    EXPECT_EQ(enumName(static_cast<eBUTTON_CALL_STATE>(-1)), "");
}

}  // namespace
}  // namespace railhop
