/*
 * Checks that registered static values return to their first value on a reset, and that a snapshot
 * brings back the values of the moment it was taken. State can be registered by its address
 * through SharedState or by a function that resets it.
 */
#include "engine/core/shared_state.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

struct Record {
    Record() = delete;
    static inline int level = 1;
    static inline SharedState<&level> levelReset;
    static inline std::string scene = "Menu";
    static inline SharedState<&scene> sceneReset;
    static inline Record* Instance = nullptr;
    static inline SharedState<&Instance> InstanceReset;
};

int tableEntries = 0;

TEST(SharedStateTest, EveryRegisteredValueGoesBackToItsFirstValue) {
    // A static initialiser runs once, so repeating the test in one process does not register the
    // function again.
    static const bool added = [] {
        addSharedStateReset([] { tableEntries = 0; });
        return true;
    }();
    ASSERT_TRUE(added);
    Record::level = 12;
    Record::scene = "LevelSelection";
    // Any non-null address will do, since the pointer is compared and not followed.
    Record::Instance = reinterpret_cast<Record*>(&tableEntries);
    tableEntries = 3;
    resetSharedState();
    EXPECT_EQ(Record::level, 1);
    EXPECT_EQ(Record::scene, "Menu");
    EXPECT_EQ(Record::Instance, nullptr);
    EXPECT_EQ(tableEntries, 0);
    Record::level = 7;
    resetSharedState();
    EXPECT_EQ(Record::level, 1) << "as often as asked";
}

TEST(SharedStateTest, ASnapshotPutsBackTheValuesOfItsMomentAsOftenAsAsked) {
    Record::level = 6;
    Record::scene = "GreenIland_theme";
    // Taken at level 6, not the first value 1, so a restore can be told from a reset.
    const SharedStateSnapshot snapshot = SharedStateSnapshot::take();
    for (int round = 0; round < 2; ++round) {
        Record::level = 9;
        Record::scene = "Menu";
        snapshot.restore();
        EXPECT_EQ(Record::level, 6);
        EXPECT_EQ(Record::scene, "GreenIland_theme");
    }
    resetSharedState();
}

}  // namespace
}  // namespace engine
