/*
 * Finds the rule for a tag, compares a saved counter with its threshold and, when that is reached,
 * sends the rule's slot to the bridge. The counters are read from the preferences at each check,
 * so new progress must be stored before CheckForAchievements is called. Without a preferences
 * system nothing is submitted.
 */
#include "game/services/achievements_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "game/core/global_variables.h"
#include "game/services/external_interface_handler.h"

namespace railhop {
namespace {

// One row of the table: the saved counter a tag looks at, the smallest value that satisfies it,
// and the slot to submit.
struct Rule {
    eACHIEVEMENTSTAG tag;
    enum class Counts { Levels, Trains, Stars } counts;
    int atLeast;
    eACHIEVEMENTS_STATE slot;
};

}  // namespace

AchievementsHandler::~AchievementsHandler() {
    // Only the registered handler clears the pointer, so destroying another one leaves it in
    // place.
    if (mInstance == this) mInstance = nullptr;
}

AchievementsHandler* AchievementsHandler::Instance(engine::Runtime& runtime) {
    if (!mInstance) {
        engine::GameObject& o = runtime.createObject("AchievementsHandler");
        // The static pointer relies on this: the object outlives the scene that first asked for
        // it, so later calls find the same handler.
        o.keepAcrossLoads();
        mInstance = &o.addComponent<AchievementsHandler>();
    }
    return mInstance;
}

void AchievementsHandler::CheckForAchievements(eACHIEVEMENTSTAG _tag) {
    using enum eACHIEVEMENTSTAG;
    using C = Rule::Counts;
    using S = eACHIEVEMENTS_STATE;
    // Each tag needs a single row, because the loop returns at the first match whether or not its
    // threshold is met.
    const Rule rules[] = {
        {Unlock_Level_6, C::Levels, 6, S::Achievement1},
        {Unlock_Level_11, C::Levels, 11, S::Achievement2},
        {Unlock_Level_16, C::Levels, 16, S::Achievement3},
        {Unlock_Level_21, C::Levels, 21, S::Achievement4},
        {Unlock_Level_26, C::Levels, 26, S::Achievement5},
        {Unlock_Level_31, C::Levels, 31, S::Achievement6},
        {Unlock_AllTrains, C::Trains, GlobalVariables::iTotalTrainsAvalaiable, S::Achievement7},
        {Collect_50_Stars, C::Stars, 50, S::Achievement8},
        {Collect_100_Stars, C::Stars, 100, S::Achievement9},
        {Complete_All_Levels_With_3_Stars, C::Stars, 105, S::Achievement10},
    };

    auto* prefs = runtime().system<engine::Preferences>();
    if (!prefs) return;
    engine::PreferenceStore& store = prefs->store();
    // A key not yet saved reads as 0, which is below all the level and star thresholds.
    const int unlockedLevels = store.getInt(GlobalVariables::sTotalUnlockedLevels, 0);

    for (const Rule& rule : rules) {
        if (rule.tag != _tag) continue;
        int count = unlockedLevels;
        if (rule.counts == C::Trains) count = store.getInt(GlobalVariables::sTotalTrainsUnlocked, 0);
        if (rule.counts == C::Stars) count = store.getInt(GlobalVariables::sTotalStarsGained, 0);
        // The threshold itself counts: for Unlock_Level_11, 10 unlocked levels submit nothing and
        // 11 submit Achievement2.
        if (count < rule.atLeast) return;
        ExternalInterfaceHandler::Instance(runtime())
            ->OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitAchievement, {}, {}, rule.slot, eADS_STATE::None);
        return;
    }
}

}  // namespace railhop
