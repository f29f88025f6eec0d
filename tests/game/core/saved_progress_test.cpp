/*
 * Checks the rules for progress kept in a preference store: unlocked levels, stars, owned trains,
 * prices and gate levels. Each test that needs a store makes its own in memory, fills in keys,
 * calls one of the functions and then looks at both the result and what was written back. Train
 * ownership is held twice, as a string with one character per train and as a count, and much of
 * the file is about keeping those two in step.
 */
#include "game/core/saved_progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/prefs/memory_preference_store.h"
#include "game/core/global_variables.h"

namespace railhop {
namespace {

using G = GlobalVariables;

std::vector<int> ownedTrains(engine::PreferenceStore& store) {
    std::vector<int> owned;
    // Trains are numbered from 1, so train t matches character t - 1 of the stored string.
    for (int t = 1; t <= kTrainCount; ++t) {
        if (isTrainOwned(store, t)) owned.push_back(t);
    }
    return owned;
}

TEST(SavedProgress, PerLevelStarsKeyIsPrefixAndDecimalLevel) {
    EXPECT_EQ(starsGainedInLevelKey(1), "StarsGainedInEachLevel1");
    EXPECT_EQ(starsGainedInLevelKey(7), "StarsGainedInEachLevel7");
    EXPECT_EQ(starsGainedInLevelKey(12), "StarsGainedInEachLevel12");
    EXPECT_EQ(starsGainedInLevelKey(50), "StarsGainedInEachLevel50");
}

TEST(SavedProgress, NewPlayerHasOneLevelNoStarsNoCoinsAndTheFirstTrain) {
    engine::MemoryPreferenceStore store;
    EXPECT_EQ(unlockedLevelsCount(store), 1);
    // The call above wrote this key: asking for the count on a new store also creates it with the
    // value 1.
    EXPECT_EQ(store.getInt(G::sTotalUnlockedLevels), 1);
    EXPECT_EQ(recomputeTotalStars(store), 0);
    EXPECT_EQ(store.getInt(G::sTotalCoinsAvaliable), 0);
    EXPECT_EQ(ownedTrains(store), std::vector<int>{1});
    EXPECT_EQ(store.getString(G::sTrainsUnlockedString), "1000000000");
    // Train 1 is owned from the start without being counted, so the count begins one behind the
    // string.
    EXPECT_EQ(store.getInt(G::sTotalTrainsUnlocked), 0);
}

TEST(SavedProgress, UnlockedLevelsCountIsCreatedOnlyWhenAbsent) {
    engine::MemoryPreferenceStore store;
    store.setInt(G::sTotalUnlockedLevels, 5);
    EXPECT_EQ(unlockedLevelsCount(store), 5);
    EXPECT_EQ(store.getInt(G::sTotalUnlockedLevels), 5);
}

// Levels beyond 50 and the stored total itself take no part; a value above 3
// counts as it is.
TEST(SavedProgress, TotalStarsIsRecomputedFromTheFiftyLevelKeys) {
    engine::MemoryPreferenceStore store;
    store.setInt(G::sTotalStarsGained, 999);
    store.setInt(starsGainedInLevelKey(1), 3);
    store.setInt(starsGainedInLevelKey(5), 2);
    store.setInt(starsGainedInLevelKey(12), 1);
    store.setInt(starsGainedInLevelKey(50), 5);
    store.setInt(starsGainedInLevelKey(51), 3);
    store.setInt(starsGainedInLevelKey(0), 3);
    // Level 5 has the key ending in "5", so this zero-padded key belongs to no level and is
    // ignored.
    store.setInt("StarsGainedInEachLevel05", 3);

    // Only levels 1, 5, 12 and 50 count: 3 + 2 + 1 + 5 = 11. The old total of 999 is overwritten,
    // not added to.
    EXPECT_EQ(recomputeTotalStars(store), 11);
    EXPECT_EQ(store.getInt(G::sTotalStarsGained), 11);
}

TEST(SavedProgress, TotalStarsOfAnAbsurdStoreDoesNotOverflow) {
    engine::MemoryPreferenceStore store;
    store.setInt(starsGainedInLevelKey(1), INT_MAX);
    store.setInt(starsGainedInLevelKey(2), INT_MAX);
    // Two such values would overflow an int, so the sum stops at INT_MAX.
    EXPECT_EQ(recomputeTotalStars(store), INT_MAX);
}

TEST(SavedProgress, OwnershipFollowsTheStringCharacterByCharacter) {
    struct Case {
        const char* stored;
        std::vector<int> owned;
    };
    // Only the character '1' means owned; 'x' and '?' count as not owned. In a short string the
    // trains past its end are not owned, so "101" gives trains 1 and 3.
    const Case cases[] = {
        {"1000000000", {1}},    {"1001000000", {1, 4}}, {"1111111111", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"0000000001", {10}},   {"101", {1, 3}},        {"", {}},
        {"1x1?000000", {1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::MemoryPreferenceStore store;
        store.setString(G::sTrainsUnlockedString, c.stored);
        EXPECT_EQ(ownedTrains(store), c.owned);
        // Asking about ownership does not tidy or pad a string that is already stored.
        EXPECT_EQ(store.getString(G::sTrainsUnlockedString), c.stored);
        EXPECT_FALSE(isTrainOwned(store, 0));
        EXPECT_FALSE(isTrainOwned(store, 11));
    }
}

TEST(SavedProgress, BuyingATrain) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        int count;
        int train;
        bool bought;
        std::string expectedString;
        int expectedCount;
    };
    // A purchase sets one character and adds 1 to the count, which stops at 10. With no string
    // stored it starts from "1000000000", so train 4 gives "1001000000". A short string is first
    // padded with zeros: "10" becomes ten characters before train 4 is set. Characters past the
    // tenth are kept. Buying an owned train, or one outside 1 to 10, returns false and changes
    // neither key.
    const Case cases[] = {
        {"first purchase, train 4", std::nullopt, 0, 4, true, "1001000000", 1},
        {"second purchase", "1001000000", 1, 2, true, "1101000000", 2},
        {"already owned", "1001000000", 1, 4, false, "1001000000", 1},
        {"the last train", "1111111110", 9, 10, true, "1111111111", 10},
        {"count never passes 10", "1111111110", 10, 10, true, "1111111111", 10},
        {"short string grows to ten", "10", 0, 4, true, "1001000000", 1},
        {"long string keeps its tail", "100000000011", 0, 2, true, "110000000011", 1},
        {"no train 0", "1000000000", 0, 0, false, "1000000000", 0},
        {"no train 11", "1000000000", 0, 11, false, "1000000000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferenceStore store;
        // An absent string has to stay absent here, because that is what makes the purchase start
        // from the default.
        if (c.stored) store.setString(G::sTrainsUnlockedString, *c.stored);
        store.setInt(G::sTotalTrainsUnlocked, c.count);

        EXPECT_EQ(buyTrain(store, c.train), c.bought);
        EXPECT_EQ(store.getString(G::sTrainsUnlockedString), c.expectedString);
        EXPECT_EQ(store.getInt(G::sTotalTrainsUnlocked), c.expectedCount);
        if (c.bought) {
            EXPECT_TRUE(isTrainOwned(store, c.train));
        }
    }
}

TEST(SavedProgress, AllTrainsStringAndCountAreReconciled) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<int> count;
        bool allOwned;
        std::optional<std::string> expectedString;
        int expectedCount;
    };
    // Either record can correct the other. Ten ones raise the count from 3 to 10, and a count of
    // exactly 10 rewrites the string as all ones, even if there was none. A count of 11 is not
    // taken as 10, so it repairs nothing.
    const Case cases[] = {
        {"all ones sets the count", "1111111111", 3, true, "1111111111", 10},
        {"count 10 repairs the string", "1100000000", 10, true, "1111111111", 10},
        {"count 10 with no string", std::nullopt, 10, true, "1111111111", 10},
        {"otherwise nothing changes", "1101000000", 2, false, "1101000000", 2},
        {"fresh store stays fresh", std::nullopt, std::nullopt, false, std::nullopt, 0},
        {"count above 10 is left alone", "1100000000", 11, false, "1100000000", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferenceStore store;
        if (c.stored) store.setString(G::sTrainsUnlockedString, *c.stored);
        if (c.count) store.setInt(G::sTotalTrainsUnlocked, *c.count);

        EXPECT_EQ(checkAllTrainsUnlocked(store), c.allOwned);
        // Checking for the key shows that a new store gains no string from this call; reading the
        // value alone could not tell.
        EXPECT_EQ(store.hasKey(G::sTrainsUnlockedString), c.expectedString.has_value());
        if (c.expectedString) {
            EXPECT_EQ(store.getString(G::sTrainsUnlockedString), *c.expectedString);
        }
        EXPECT_EQ(store.getInt(G::sTotalTrainsUnlocked), c.expectedCount);
    }
}

// Buying every train in turn ends with all owned and a count of 10, although
// the count started at 0 with train 1 already owned.
TEST(SavedProgress, BuyingEveryTrainEndsWithAllOwned) {
    engine::MemoryPreferenceStore store;
    for (int t = 2; t <= kTrainCount; ++t) {
        // Before the last purchase the string is "1111111110" and the count is 8, so neither
        // record says that all trains are owned yet.
        EXPECT_FALSE(checkAllTrainsUnlocked(store));
        ASSERT_TRUE(buyTrain(store, t));
    }
    // Nine purchases give a count of 9. This must be read before the next check, which finds ten
    // ones in the string and raises the count to 10.
    EXPECT_EQ(store.getInt(G::sTotalTrainsUnlocked), 9);
    EXPECT_TRUE(checkAllTrainsUnlocked(store));
    EXPECT_EQ(store.getInt(G::sTotalTrainsUnlocked), 10);
}

TEST(SavedProgress, TrainCostByTrainNumber) {
    // A number outside 1 to 10 costs 0, the same as train 1, so a price of 0 does not show that a
    // train exists.
    const std::pair<int, int> costs[] = {{0, 0},       {1, 0},     {2, 5000},  {3, 10000}, {4, 15000},
                                         {5, 20000},   {6, 30000}, {7, 45000}, {8, 60000}, {9, 100000},
                                         {10, 150000}, {11, 0},    {-1, 0}};
    for (const auto& [train, cost] : costs) EXPECT_EQ(getTrainCost(train), cost) << "train " << train;
    // The selected-train index is 0-based: index 9 is the tenth train.
    EXPECT_EQ(getTrainCost(9 + 1), G::iTrain10Cost);
}

TEST(SavedProgress, GateLevelsAndTheirPrices) {
    const LevelGate expected[] = {{6, 12, 10000},   {11, 23, 25000},  {16, 33, 50000},
                                  {21, 42, 100000}, {26, 52, 150000}, {31, 65, 200000},
                                  {36, 73, 250000}, {41, 82, 300000}, {46, 92, 350000}};
    for (const auto& gate : expected) {
        SCOPED_TRACE(gate.level);
        auto found = levelGate(gate.level);
        // ASSERT stops the test here, since reading an empty optional below would be undefined.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->requiredStars, gate.requiredStars);
        EXPECT_EQ(found->requiredCoins, gate.requiredCoins);
    }
    // The loop above shows that the nine listed levels are gates. Counting exactly nine from -1 to
    // 52 shows that no other level in that range is one.
    int gates = 0;
    for (int level = -1; level <= 52; ++level) gates += isGateLevel(level) ? 1 : 0;
    EXPECT_EQ(gates, 9);
}

}  // namespace
}  // namespace railhop
