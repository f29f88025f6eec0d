/*
 * Sends the game's requests to a bridge object and judges the outcome mainly by the lines it logs.
 * OnExternalCallFromGame() logs the request's name, acts on it and keeps it with its data, for
 * OnReturn() to hand to the callback. The second fixture adds a handler that compares saved
 * progress with conditions and submits through the same bridge, so its results are read from the
 * same log. That log is static and shared between tests, so it is cleared before each measurement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/url_opener.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "game/core/global_variables.h"
#include "game/services/achievements_handler.h"
#include "game/services/external_interface_handler.h"
#include "game/services/game_configs.h"

namespace railhop {
namespace {

using Lines = std::vector<std::string>;
using R = eBUTTON_CALL_STATE;

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }
    ~BridgeTest() override { engine::Log::setEcho(true); }

    // The first call creates the bridge, later calls return the same one.
    ExternalInterfaceHandler& bridge() { return *ExternalInterfaceHandler::Instance(rt); }
    // What one request logs.
    Lines logOf(R request, const std::string& data = {}, eACHIEVEMENTS_STATE slot = eACHIEVEMENTS_STATE::None,
                eADS_STATE place = eADS_STATE::None) {
        // Makes sure the bridge exists before the log is cleared, so lines logged while it is
        // built do not count.
        bridge();
        engine::Log::clear();
        bridge().OnExternalCallFromGame(request, data, {}, slot, place);
        return engine::Log::lines();
    }

    engine::Runtime rt;
    engine::Preferences& prefs = rt.addSystem<engine::Preferences>();
    engine::UrlOpenerSystem& urls = rt.addSystem<engine::UrlOpenerSystem>();
};

TEST_F(BridgeTest, EachRequestIsLoggedByNameAndActedOnAsItSays) {
    struct Case {
        R request;
        std::string data;
        eADS_STATE place;
        Lines expected;
    };
    // Each request logs its name first. A score gives True only if the whole text, spaces around
    // it aside, is a number that fits: "12x" ends in a letter, and 99999999999 is beyond the
    // 2147483647 of a 32-bit int. A full-screen request without a place logs "No Ads", and a value
    // without an enumerator is logged as its number, here 5.
    const Case cases[] = {
        {R::None, "", eADS_STATE::None, {"tstate None", "Test call"}},
        {R::SignIn, "", eADS_STATE::None, {"tstate SignIn", "Sign in"}},
        {R::SignOut, "", eADS_STATE::None, {"tstate SignOut", "Sign out"}},
        {R::SubmitScore, "", eADS_STATE::None, {"tstate SubmitScore", "Score To Submit  : False"}},
        {R::SubmitScore, "1250", eADS_STATE::None, {"tstate SubmitScore", "Score To Submit  : True"}},
        {R::SubmitScore, " -7 ", eADS_STATE::None, {"tstate SubmitScore", "Score To Submit  : True"}},
        {R::SubmitScore, "12x", eADS_STATE::None, {"tstate SubmitScore", "Score To Submit  : False"}},
        {R::SubmitScore, "99999999999", eADS_STATE::None, {"tstate SubmitScore", "Score To Submit  : False"}},
        {R::ShowFullScreenAds, "", eADS_STATE::None, {"tstate ShowFullScreenAds", "No Ads"}},
        {R::ShowFullScreenAds, "", eADS_STATE::Menu, {"tstate ShowFullScreenAds"}},
        {R::ShowLeaderboard, "", eADS_STATE::None, {"tstate ShowLeaderboard"}},
        {R::ShowPopUpAds, "", eADS_STATE::Menu, {"tstate ShowPopUpAds"}},
        {R::Exit, "", eADS_STATE::None, {"tstate Exit"}},
        {static_cast<R>(5), "", eADS_STATE::None, {"tstate 5"}},
    };
    for (const Case& c : cases) {
        // Compares the whole list, so an extra line fails as much as a missing one.
        EXPECT_EQ(logOf(c.request, c.data, eACHIEVEMENTS_STATE::None, c.place), c.expected)
            << enumName(c.request) << " \"" << c.data << "\"";
    }
    EXPECT_EQ(bridge().mButtonState, static_cast<R>(5)) << "the last request is kept";
}

TEST_F(BridgeTest, OnlyTheExitRequestAsksTheGameToQuit) {
    for (R request : {R::None, R::MoreGames, R::ShowLeaderboard, R::ShowPopUpAds}) {
        bridge().OnExternalCallFromGame(request);
        EXPECT_FALSE(rt.quitRequested()) << enumName(request);
    }
    // Exit goes last, as the other requests are checked on the same runtime and need the flag
    // still unset.
    bridge().OnExternalCallFromGame(R::Exit);
    EXPECT_TRUE(rt.quitRequested());
}

TEST_F(BridgeTest, ItKeepsTheLastRequestAndHandsItToTheCallbackOnReturn) {
    std::vector<std::pair<R, std::string>> returned;
    bridge().OnExternalCallFromGame(R::SubmitScore, "42", [&](R r, const std::string& s) { returned.emplace_back(r, s); });
    bridge().OnReturn();
    // This request has to replace the earlier callback as well, or the second OnReturn() would
    // report a second time.
    bridge().OnExternalCallFromGame(R::SignIn);
    bridge().OnReturn();  // no callback this time
    EXPECT_EQ(returned, (std::vector<std::pair<R, std::string>>{{R::SubmitScore, "42"}}));
    EXPECT_EQ(bridge().mButtonState, R::SignIn);
    EXPECT_EQ(bridge()._status, "");
}

TEST_F(BridgeTest, AchievementSlotsResolveToTheirIdentifiers) {
    for (int i = 0; i < ExternalInterfaceHandler::kAchievementCount; ++i) {
        EXPECT_EQ(bridge()._AchievementIDs[static_cast<size_t>(i)], ExternalInterfaceHandler::kPlaceholderAchievementId);
        bridge()._AchievementIDs[static_cast<size_t>(i)] = "ach" + std::to_string(i + 1);
    }
    // Slot n reads entry n - 1, so Achievement30 finds "ach30" at index 29. The identifier stands
    // in the first submission line and is gone from the second, which ends after the prefix. The
    // spelling has to match the logged text.
    EXPECT_EQ(logOf(R::SubmitAchievement, "", eACHIEVEMENTS_STATE::Achievement30),
              (Lines{"tstate SubmitAchievement", "Submit achievemetn call ach30", "Submit achievemetn call "}));
    // None and 31 name no slot, and the last case has a slot with an empty identifier; all three
    // log the request and submit nothing.
    EXPECT_EQ(logOf(R::SubmitAchievement, "", eACHIEVEMENTS_STATE::None), Lines{"tstate SubmitAchievement"});
    EXPECT_EQ(logOf(R::SubmitAchievement, "", static_cast<eACHIEVEMENTS_STATE>(31)), Lines{"tstate SubmitAchievement"});
    bridge()._AchievementIDs[0].clear();
    EXPECT_EQ(logOf(R::SubmitAchievement, "", eACHIEVEMENTS_STATE::Achievement1), Lines{"tstate SubmitAchievement"});
}

TEST_F(BridgeTest, MoreGamesOpensOnlyTheConfiguredStorePage) {
    EXPECT_EQ(logOf(R::MoreGames), (Lines{"tstate MoreGames", "More Games failed: the store page could not be opened"}))
        << "no advertising component yet";

    // The address comes from this component, so the request fails until one exists.
    GameConfigs& configs = rt.createObject("Boot").addComponent<GameConfigs>();
    EXPECT_EQ(logOf(R::MoreGames, "https://elsewhere.example/"), (Lines{"tstate MoreGames", "More Games Success"}));
    // The cast is unchecked. It relies on the opener system holding the recording opener, which
    // this test never replaces.
    auto& recorder = static_cast<engine::RecordingUrlOpener&>(urls.opener());
    EXPECT_EQ(recorder.opened(), Lines{configs.settings.storePageUrl}) << "the data string is not an address";

    // The configured address is examined too: one with the file scheme is not opened, and the
    // failure is logged.
    configs.settings.storePageUrl = "file:///etc/passwd";
    EXPECT_EQ(logOf(R::MoreGames).back(), "More Games failed: the store page could not be opened");
}

TEST_F(BridgeTest, TheBridgeIsOneObjectKeptAcrossSceneLoads) {
    rt.registerScene("Menu", [](engine::Scene&) {});
    ExternalInterfaceHandler* first = ExternalInterfaceHandler::Instance(rt);
    EXPECT_EQ(first->gameObject().name(), "ExternalInterfaceHandler");
    rt.loadScene("Menu");
    // One frame lets the scene load finish, which would remove a bridge that is not kept.
    rt.frame(1 / 60.f);
    EXPECT_EQ(ExternalInterfaceHandler::Instance(rt), first);
    EXPECT_EQ(rt.find("ExternalInterfaceHandler"), &first->gameObject());
    EXPECT_EQ(AchievementsHandler::Instance(rt), AchievementsHandler::Instance(rt));
}

// The achievement slots submitted, in order, as the log shows them.
class AchievementsTest : public BridgeTest {
protected:
    AchievementsTest() {
        for (int i = 0; i < ExternalInterfaceHandler::kAchievementCount; ++i) {
            // Each slot's identifier is its own number, entry 0 being "1", so the logged
            // identifiers can be read as slots.
            bridge()._AchievementIDs[static_cast<size_t>(i)] = std::to_string(i + 1);
        }
    }
    Lines submitted(std::initializer_list<eACHIEVEMENTSTAG> tags) {
        engine::Log::clear();
        for (eACHIEVEMENTSTAG tag : tags) AchievementsHandler::Instance(rt)->CheckForAchievements(tag);
        Lines slots;
        const std::string prefix = "Submit achievemetn call ";
        for (const std::string& line : engine::Log::lines()) {
            // A submission also logs the prefix with nothing after it; the length check drops that
            // line.
            if (line.starts_with(prefix) && line.size() > prefix.size()) slots.push_back(line.substr(prefix.size()));
        }
        return slots;
    }
    // Tests write progress straight into this store, and the handler sees the new values at its
    // next check.
    engine::PreferenceStore& store() { return prefs.store(); }
};

TEST_F(AchievementsTest, TheLevelSelectionChecksSubmitEveryConditionThatHoldsEachTime) {
    using enum eACHIEVEMENTSTAG;
    // The named list keeps its elements alive for all the calls below.
    const auto levelSelection = {Unlock_Level_6,  Unlock_Level_11,  Unlock_Level_16,
                                 Unlock_Level_21, Unlock_Level_26,  Unlock_Level_31,
                                 Collect_50_Stars, Collect_100_Stars, Complete_All_Levels_With_3_Stars};
    EXPECT_EQ(submitted(levelSelection), Lines{}) << "fresh progress earns nothing";

    store().setInt(GlobalVariables::sTotalStarsGained, 120);
    store().setInt(GlobalVariables::sTotalUnlockedLevels, 31);
    // Slot 7 is missing because it belongs to the trains, which this list does not ask about.
    const Lines all{"1", "2", "3", "4", "5", "6", "8", "9", "10"};
    EXPECT_EQ(submitted(levelSelection), all);
    EXPECT_EQ(submitted(levelSelection), all) << "nothing remembers what was sent";

    // 20 unlocked levels are enough for levels 6, 11 and 16 but not for 21, and 104 stars cover
    // both 50 and 100. Slot 10 is not earned with this progress.
    store().setInt(GlobalVariables::sTotalStarsGained, 104);
    store().setInt(GlobalVariables::sTotalUnlockedLevels, 20);
    EXPECT_EQ(submitted(levelSelection), (Lines{"1", "2", "3", "8", "9"}));
}

TEST_F(AchievementsTest, AllTrainsNeedsEveryTrainOwned) {
    // Nine trains are one short of the ten that earn slot 7.
    store().setInt(GlobalVariables::sTotalTrainsUnlocked, 9);
    EXPECT_EQ(submitted({eACHIEVEMENTSTAG::Unlock_AllTrains}), Lines{});
    store().setInt(GlobalVariables::sTotalTrainsUnlocked, 10);
    EXPECT_EQ(submitted({eACHIEVEMENTSTAG::Unlock_AllTrains}), Lines{"7"});
}

}  // namespace
}  // namespace railhop
