#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"
#include "game/core/global_variables.h"

// How progress is kept in the preference store. Key names with a field live in
// GlobalVariables; the rest are here.
namespace railhop {

inline const std::string kTotalLevelsToUnlockKey = "TotalLevelsToUnlock";
inline const std::string kIsFromLoadingPageKey = "ISFromLoadingPage";
inline const std::string kIsFirstTimeKey = "isFirstTime";

// Levels 1 to 50 each have a stars key.
constexpr int kLevelsWithStars = 50;
constexpr int kTrainCount = 10;

// Train t is owned when character t - 1 is '1'.
inline constexpr std::string_view kFirstTrainOwned = "1000000000";
inline constexpr std::string_view kAllTrainsOwned = "1111111111";

// The stars key of a level: the prefix followed by the level in decimal (7 ->
// "StarsGainedInEachLevel7").
std::string starsGainedInLevelKey(int level);

// Sums the stars keys of levels 1 to 50 (absent as 0, values out of range as
// they are), writes the sum to the total stars key and returns it.
int recomputeTotalStars(engine::PreferenceStore& store);

// The number of playable levels; created as 1 when absent.
int unlockedLevelsCount(engine::PreferenceStore& store);

// The ownership string; created with only the first train owned when absent.
std::string trainsUnlockedString(engine::PreferenceStore& store);

// Train numbers run 1 to 10. A string too short to reach the train, or a
// number outside 1 to 10, means not owned.
bool isTrainOwned(engine::PreferenceStore& store, int train);

// Marks the train owned and raises the bought-trains count by one, up to 10.
// Coins are the caller's business. Does nothing and returns false for a train
// already owned or a number outside 1 to 10.
bool buyTrain(engine::PreferenceStore& store, int train);

// Brings the ownership string and the count into line: an all-owned string
// sets the count to 10, and a count of 10 makes the string all owned. Returns
// whether every train is now owned.
bool checkAllTrainsUnlocked(engine::PreferenceStore& store);

// The price of train 1 to 10 in coins; 0 for any other number.
std::int32_t getTrainCost(int train);

struct LevelGate {
    int level;
    std::int32_t requiredStars;
    std::int32_t requiredCoins;
};

inline constexpr std::array<LevelGate, 9> kLevelGates{{
    {6, GlobalVariables::iRequiredStarsForLevel6, GlobalVariables::iRequiredCoinsForLevel6},
    {11, GlobalVariables::iRequiredStarsForLevel11, GlobalVariables::iRequiredCoinsForLevel11},
    {16, GlobalVariables::iRequiredStarsForLevel16, GlobalVariables::iRequiredCoinsForLevel16},
    {21, GlobalVariables::iRequiredStarsForLevel21, GlobalVariables::iRequiredCoinsForLevel21},
    {26, GlobalVariables::iRequiredStarsForLevel26, GlobalVariables::iRequiredCoinsForLevel26},
    {31, GlobalVariables::iRequiredStarsForLevel31, GlobalVariables::iRequiredCoinsForLevel31},
    {36, GlobalVariables::iRequiredStarsForLevel36, GlobalVariables::iRequiredCoinsForLevel36},
    {41, GlobalVariables::iRequiredStarsForLevel41, GlobalVariables::iRequiredCoinsForLevel41},
    {46, GlobalVariables::iRequiredStarsForLevel46, GlobalVariables::iRequiredCoinsForLevel46},
}};

// The gate at a level, if the level is one of 6, 11, ..., 46.
std::optional<LevelGate> levelGate(int level);
bool isGateLevel(int level);

}  // namespace railhop
