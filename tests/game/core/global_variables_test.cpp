/*
 * Checks the process-wide game fields both directly and through the table that reads and writes
 * them by name as text. Reading turns a field into text, and setting parses text according to the
 * field's type, throwing std::invalid_argument when the text or the field does not allow it. Tests
 * that write use a fixture that saves the fields as text first and writes that text back
 * afterwards.
 */
#include "game/core/global_variables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "game/core/front_end_state.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using ::testing::HasSubstr;

// Fields are process-wide; tests that write them put them back afterwards.
class GlobalFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Constants are skipped because setting them throws, which would make the restore in
        // TearDown fail.
        for (const auto& field : globalFields()) {
            if (!field.isConstant()) saved[std::string(field.name())] = field.get();
        }
    }
    void TearDown() override {
        // Restoring relies on `set` accepting what `get` returned. That holds for declared enum
        // values; a menu state of 2 would be saved as "2", which `set` rejects, so a test must not
        // start from such a value.
        for (const auto& [name, text] : saved) globalField(name).set(text);
    }
    std::map<std::string, std::string> saved;
};

// This reads the live fields without resetting them, so it passes only if whatever ran earlier in
// the process has put its changes back.
TEST(GlobalVariables, StartWithTheirInitialValues) {
    EXPECT_EQ(G::mGameState, eGAME_STATE::InitialDelay);
    EXPECT_EQ(G::mCurrentScene, eCURRENT_SCENE::GamePlay);
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::FreeHandView);
    EXPECT_EQ(G::mMenuState, eMENU_STATE::Menu);
    EXPECT_EQ(G::mInsTrigger, e_INSTRUCTION_TRIGGER::NoTrigger);
    EXPECT_EQ(G::mInsState, e_INSTRUCTION_STATE::NoInstruction);
    EXPECT_EQ(G::mInsSubState, e_INSTRUCTION_STATE::CameraFreeHandMode);
    EXPECT_EQ(G::sSceneToBeLoaded, "MenuScene");
    EXPECT_EQ(G::iInvisibleLayer, 31);
    EXPECT_EQ(G::iNextLevelToUnlock, 0);
    EXPECT_EQ(G::iCurrentLevel, 1);
    EXPECT_EQ(G::iTotalLevels, 50);
    EXPECT_EQ(G::iTotalTrainsAvalaiable, 10);
    EXPECT_EQ(G::i_CurrentTrainSelected, 0);
}

// Every field by name, as a scenario script reads it. Also checks that the
// table lists each field exactly once.
TEST(GlobalVariables, EveryFieldReadsByNameAsText) {
    const std::map<std::string, std::string> expected{
        {"mGameState", "InitialDelay"},
        {"mCurrentScene", "GamePlay"},
        {"mCameraMode", "FreeHandView"},
        {"mMenuState", "Menu"},
        {"mInsTrigger", "NoTrigger"},
        {"mInsState", "NoInstruction"},
        {"mInsSubState", "CameraFreeHandMode"},
        {"sSceneToBeLoaded", "MenuScene"},
        {"PlayingTheme", ""},
        {"FromComplete", "0"},
        {"iInvisibleLayer", "31"},
        {"iNextLevelToUnlock", "0"},
        {"iCurrentLevel", "1"},
        {"iTotalLevels", "50"},
        {"iTotalTrainsAvalaiable", "10"},
        {"i_CurrentTrainSelected", "0"},
        {"sSoundsString", "CheckForSounds"},
        {"sTotalUnlockedLevels", "UnloackedLevelsCount"},
        {"sTotalTrainsUnlocked", "UnlockedTrainCount"},
        {"sTrainsUnlockedString", "UnlockedTrainString"},
        {"sTotalCoinsAvaliable", "CoinsAvalaibleInGame"},
        {"sTotalScoreInGame", "GameScoreforLeaderboard"},
        {"sTotalStarsGained", "TotalStarsGainedInAllLevels"},
        {"sStarsGainedInEachLevel", "StarsGainedInEachLevel"},
        {"iTrain1Cost", "0"},
        {"iTrain2Cost", "5000"},
        {"iTrain3Cost", "10000"},
        {"iTrain4Cost", "15000"},
        {"iTrain5Cost", "20000"},
        {"iTrain6Cost", "30000"},
        {"iTrain7Cost", "45000"},
        {"iTrain8Cost", "60000"},
        {"iTrain9Cost", "100000"},
        {"iTrain10Cost", "150000"},
        {"iRequiredStarsForLevel6", "12"},
        {"iRequiredStarsForLevel11", "23"},
        {"iRequiredStarsForLevel16", "33"},
        {"iRequiredStarsForLevel21", "42"},
        {"iRequiredStarsForLevel26", "52"},
        {"iRequiredStarsForLevel31", "65"},
        {"iRequiredStarsForLevel36", "73"},
        {"iRequiredStarsForLevel41", "82"},
        {"iRequiredStarsForLevel46", "92"},
        {"iRequiredCoinsForLevel6", "10000"},
        {"iRequiredCoinsForLevel11", "25000"},
        {"iRequiredCoinsForLevel16", "50000"},
        {"iRequiredCoinsForLevel21", "100000"},
        {"iRequiredCoinsForLevel26", "150000"},
        {"iRequiredCoinsForLevel31", "200000"},
        {"iRequiredCoinsForLevel36", "250000"},
        {"iRequiredCoinsForLevel41", "300000"},
        {"iRequiredCoinsForLevel46", "350000"},
    };
    std::map<std::string, std::string> actual;
    for (const auto& field : globalFields()) {
        // A map would silently drop a second entry of the same name, so the result of `emplace` is
        // what reveals a duplicate.
        EXPECT_TRUE(actual.emplace(field.name(), field.get()).second) << "listed twice: " << field.name();
    }
    // Comparing whole maps catches a missing field, an extra one and a wrong value alike, so a new
    // field also needs a line in `expected`.
    EXPECT_EQ(actual, expected);
}

TEST_F(GlobalFieldTest, StateFieldsAreSetFromText) {
    globalField("mGameState").set("GamePlay");
    EXPECT_EQ(G::mGameState, eGAME_STATE::GamePlay);
    // An enum field takes a declared number as well as a name, but reads back as the name: "4"
    // becomes "Pause".
    globalField("mGameState").set("4");
    EXPECT_EQ(G::mGameState, eGAME_STATE::Pause);
    EXPECT_EQ(globalField("mGameState").get(), "Pause");

    globalField("iCurrentLevel").set("37");
    EXPECT_EQ(G::iCurrentLevel, 37);
    // Integers are not limited to sensible levels; a negative number is stored as given.
    globalField("iNextLevelToUnlock").set("-2");
    EXPECT_EQ(G::iNextLevelToUnlock, -2);

    globalField("sSceneToBeLoaded").set("City theme");
    EXPECT_EQ(G::sSceneToBeLoaded, "City theme");

    // These two names lead to fields of LevelSelectionRecord, not of GlobalVariables, though
    // scripts reach them through the same table.
    globalField("PlayingTheme").set("Daytheme");
    EXPECT_EQ(LevelSelectionRecord::PlayingTheme, "Daytheme");
    globalField("FromComplete").set("1");
    EXPECT_TRUE(LevelSelectionRecord::FromComplete);
    // A flag is written as "0" or "1"; words are refused.
    EXPECT_THROW(globalField("FromComplete").set("yes"), std::invalid_argument);
}

TEST_F(GlobalFieldTest, UndeclaredEnumValueReadsAsItsNumber) {
    // The cast goes round the parser, which would refuse 2. Reading still has to give something
    // useful, so it falls back to the number where the enum has no name for the value.
    G::mMenuState = static_cast<eMENU_STATE>(2);
    EXPECT_EQ(globalField("mMenuState").get(), "2");
}

TEST_F(GlobalFieldTest, BadTextIsRejectedNamingTheFieldAndLeavesItUnchanged) {
    struct Case {
        const char* field;
        const char* text;
    };
    // "12" is one past the last game state, and "2" falls in a gap of the menu states. Integers
    // must use up the whole text, so "3x", "3.5" and a leading space fail, and 99999999999 does
    // not fit in 32 bits. The last two texts would suit an int and a string, but those fields
    // cannot be written.
    const Case cases[] = {
        {"mGameState", "Gameplay"},
        {"mGameState", "12"},
        {"mGameState", ""},
        {"mMenuState", "2"},
        {"iCurrentLevel", "3x"},
        {"iCurrentLevel", "3.5"},
        {"iCurrentLevel", ""},
        {"iCurrentLevel", "99999999999"},
        {"iCurrentLevel", " 3"},
        {"iTrain2Cost", "1"},
        {"sStarsGainedInEachLevel", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
        const std::string before = globalField(c.field).get();
        try {
            globalField(c.field).set(c.text);
            // Reached only when `set` did not throw. ADD_FAILURE records the failure and carries
            // on, so the value is still compared below and the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.field));
        }
        EXPECT_EQ(globalField(c.field).get(), before);
    }
}

TEST(GlobalVariables, UnknownFieldIsAnErrorNamingIt) {
    try {
        // The name is one letter short of mGameState, so this also shows that a prefix does not
        // match. The lookup itself throws, before any get or set.
        globalField("mGameStat");
        ADD_FAILURE() << "found";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("mGameStat"));
    }
}

}  // namespace
}  // namespace railhop
