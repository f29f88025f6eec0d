/*
 * Keeps stars, level counts and train ownership in the preference store passed to each call, with
 * no state held in between. Ownership is recorded twice, as a string of flags and as a count: a
 * purchase updates both, and checkAllTrainsUnlocked brings them together once either shows the
 * full set. Prices and level gates come from fixed tables and don't touch the store.
 */
#include "game/core/saved_progress.h"

#include <algorithm>
#include <limits>

namespace railhop {

using G = GlobalVariables;

std::string starsGainedInLevelKey(int level) {
    return G::sStarsGainedInEachLevel + std::to_string(level);
}

int recomputeTotalStars(engine::PreferenceStore& store) {
    // Out-of-range values are used as they are; summing wide keeps a damaged
    // or hand-edited store from overflowing.
    std::int64_t sum = 0;
    for (int level = 1; level <= kLevelsWithStars; ++level) sum += store.getInt(starsGainedInLevelKey(level), 0);
    const int total = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    store.setInt(G::sTotalStarsGained, total);
    return total;
}

// Reading can write: the first call on a store without the key saves 1, so the key exists from
// then on.
int unlockedLevelsCount(engine::PreferenceStore& store) {
    if (!store.hasKey(G::sTotalUnlockedLevels)) store.setInt(G::sTotalUnlockedLevels, 1);
    return store.getInt(G::sTotalUnlockedLevels, 1);
}

std::string trainsUnlockedString(engine::PreferenceStore& store) {
    if (!store.hasKey(G::sTrainsUnlockedString))
        store.setString(G::sTrainsUnlockedString, std::string(kFirstTrainOwned));
    return store.getString(G::sTrainsUnlockedString);
}

bool isTrainOwned(engine::PreferenceStore& store, int train) {
    // Read before the range check, so even a query for train 0 creates a missing ownership string.
    const std::string owned = trainsUnlockedString(store);
    if (train < 1 || train > kTrainCount) return false;
    const auto index = static_cast<std::size_t>(train - 1);
    return index < owned.size() && owned[index] == '1';
}

bool buyTrain(engine::PreferenceStore& store, int train) {
    if (train < 1 || train > kTrainCount || isTrainOwned(store, train)) return false;
    std::string owned = trainsUnlockedString(store);
    // A string cut short would otherwise have no place for the train, and the
    // purchase would be lost.
    if (owned.size() < static_cast<std::size_t>(kTrainCount)) owned.resize(kTrainCount, '0');
    // Buying train 3 turns "1000000000" into "1010000000".
    owned[static_cast<std::size_t>(train - 1)] = '1';
    const int count = store.getInt(G::sTotalTrainsUnlocked, 0);
    store.setInt(G::sTotalTrainsUnlocked, std::min(count + 1, kTrainCount));
    store.setString(G::sTrainsUnlockedString, owned);
    return true;
}

bool checkAllTrainsUnlocked(engine::PreferenceStore& store) {
    // Must run before the count test. Buying trains 2 to 10 from an absent count leaves it at 9
    // with the string all ones; this lifts it to 10, so the test below succeeds.
    if (store.getString(G::sTrainsUnlockedString) == kAllTrainsOwned)
        store.setInt(G::sTotalTrainsUnlocked, kTrainCount);
    if (store.getInt(G::sTotalTrainsUnlocked, 0) == kTrainCount) {
        store.setString(G::sTrainsUnlockedString, std::string(kAllTrainsOwned));
        return true;
    }
    return false;
}

std::int32_t getTrainCost(int train) {
    constexpr std::array<std::int32_t, kTrainCount> costs{
        G::iTrain1Cost, G::iTrain2Cost, G::iTrain3Cost, G::iTrain4Cost, G::iTrain5Cost,
        G::iTrain6Cost, G::iTrain7Cost, G::iTrain8Cost, G::iTrain9Cost, G::iTrain10Cost,
    };
    // Guards the index below: train 0 would become a huge unsigned value, and train 11 would be
    // one past the end.
    if (train < 1 || train > kTrainCount) return 0;
    return costs[static_cast<std::size_t>(train - 1)];
}

// Only an exact gate level matches: 11 returns its gate, 12 returns nullopt.
std::optional<LevelGate> levelGate(int level) {
    for (const auto& gate : kLevelGates) {
        if (gate.level == level) return gate;
    }
    return std::nullopt;
}

bool isGateLevel(int level) {
    return levelGate(level).has_value();
}

}  // namespace railhop
