/*
 * Checks how the boot scene stocks its advertising services, when it moves on to the menu, and
 * which service a named placement ends up showing. Tests set what a service has to offer with
 * setFill, step frames so that delayed routines run, call ShowAd, and then read the provider's
 * list of shown ads and its load counters. The component under test is reached through its static
 * pointer, so the boot scene must have gone live before a test touches it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_progress.h"
#include "game/services/ad_provider.h"
#include "game/services/game_configs.h"
#include "game/services/zarn_ads_example.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {


// The boot scene with the advertising components, on a provider whose
// services start not ready, as in headless runs.
class GameConfigsTest : public ::testing::Test {
protected:
    // The member initialisers have already added input, UI and preferences when this body runs.
    // Both scenes are registered before Boot is loaded, because the boot scene goes on to the menu
    // by itself.
    GameConfigsTest() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        AdProviderOptions o;
        o.startReady = false;
        o.fillDelaySeconds = 1;
        ads = &rt.addSystem<AdProvider>(rt, o);
        rt.registerScene("Menu", [](engine::Scene& s) { s.createObject("MenuPage"); });
        rt.registerScene("Boot", [](engine::Scene& s) {
            engine::GameObject& o = s.createObject("GameConfigs");
            o.addComponent<GameConfigs>();
            o.addComponent<ZarnAdsExample>();
        });
        rt.loadScene("Boot");
        frames(2);  // the scene goes live at the end of the first, starts in the second
    }
    ~GameConfigsTest() override { engine::Log::setEcho(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame60);
    }
    // Rounds to the nearest whole frame, so that a quotient just below a whole number, such as
    // 14.9999, gives 15 frames and not 14.
    void seconds(float s) { frames(static_cast<int>(s / kFrame60 + 0.5f)); }
    GameConfigs& configs() { return *GameConfigs::mee; }
    // Those services fill, and the start-up loads have been made.
    void ready(std::initializer_list<AdService> services) {
        for (AdService s : services) ads->setFill(s, AdFill::Ready);
        seconds(0.25f);
    }
    std::optional<AdService> lastShown() const {
        if (ads->shown().empty()) return std::nullopt;
        return ads->shown().back();
    }

    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    engine::UiSystem& ui = rt.addSystem<engine::UiSystem>(rt, input);
    engine::Preferences& prefs = rt.addSystem<engine::Preferences>();
    AdProvider* ads = nullptr;
};

TEST_F(GameConfigsTest, AStraightStartStaysInItsScene) {
    // With no following scene named, the boot scene has nowhere to go; the 1.5 s waited are longer
    // than the one second after which it would have moved on.
    configs().sceneAfterBoot.clear();
    seconds(1.5f);
    EXPECT_EQ(rt.find("MenuPage"), nullptr);
    EXPECT_NE(rt.find("GameConfigs"), nullptr);
}

TEST_F(GameConfigsTest, BootStocksTheServicesAndMovesOnToTheMenuWhateverTheyDo) {
    ASSERT_NE(GameConfigs::mee, nullptr);
    EXPECT_EQ(prefs.store().getInt(kIsFirstTimeKey, 0), 1);
    EXPECT_TRUE(ads->videoInitialized());
    seconds(0.25f);
    EXPECT_EQ(ads->loadsRequested(AdService::Mediation), 1);
    EXPECT_EQ(ads->loadsRequested(AdService::Interstitial), 1);
    EXPECT_EQ(rt.find("MenuPage"), nullptr);
    // With the 0.25 s above this makes 1.05 s, just beyond the one second the boot scene lasts.
    seconds(0.8f);
    EXPECT_NE(rt.find("MenuPage"), nullptr) << "the menu replaces the boot scene after 1 s";
    EXPECT_EQ(GameConfigs::mee, &configs()) << "and the component lives on";
    EXPECT_NE(rt.find("GameConfigs"), nullptr);
}

TEST_F(GameConfigsTest, EachPlacementPicksTheFirstReadyServiceInItsOrderAndReloads) {
    using enum AdService;
    // A row gives the services with an ad, the one expected on screen and which services must be
    // asked again. A service passed over for having nothing is reloaded, and so is a mediation or
    // interstitial ad that was shown, but those later in the order are left alone. For levelfail
    // with Video and Interstitial ready, Mediation comes first and is empty, so it reloads; Video
    // is shown; Interstitial is not reached and keeps its ad.
    struct Case {
        const char* placement;
        std::set<AdService> ready;
        std::optional<AdService> shown;
        bool reloadsMediation;
        bool reloadsInterstitial;
    };
    const Case cases[] = {
        {"levelcomplete", {Video, Interstitial, Mediation}, Video, false, false},
        {"levelcomplete", {Interstitial, Mediation}, Interstitial, false, true},
        {"levelcomplete", {Mediation}, Mediation, true, true},
        {"levelcomplete", {}, std::nullopt, true, true},
        {"levelfail", {Mediation, Video}, Mediation, true, false},
        {"levelfail", {Video, Interstitial}, Video, true, false},
        {"levelfail", {Interstitial}, Interstitial, true, true},
        {"levelfail", {}, std::nullopt, true, true},
        {"levelselection", {Interstitial, Mediation}, Interstitial, false, true},
        {"levelselection", {Mediation, Video}, Mediation, true, true},
        {"busselection", {Video}, Video, true, true},
        {"levelselection", {}, std::nullopt, true, true},
        {"pause", {Interstitial, Mediation}, Interstitial, false, true},
        {"menu", {Mediation, Video}, Mediation, true, true},
        {"Pause", {Video}, Video, true, true},  // names are compared exactly: any other name
        {"pause", {}, std::nullopt, true, true},
    };
    seconds(0.5f);  // past the start-up loads
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " with " + std::to_string(c.ready.size()) + " ready");
        for (AdService s : {Mediation, Interstitial, Video}) {
            ads->setFill(s, c.ready.count(s) ? AdFill::Ready : AdFill::NotReady);
        }
        frames(2);
        configs().stopAllRoutines();  // a video still waiting from the row before
        // The provider's counters run on from row to row, so a row is judged by the difference
        // from these values.
        const size_t shownBefore = ads->shown().size();
        const int mediationLoads = ads->loadsRequested(Mediation);
        const int interstitialLoads = ads->loadsRequested(Interstitial);

        configs().ShowAd(c.placement);
        ASSERT_EQ(ads->shown().size(), shownBefore + (c.shown ? 1 : 0));
        if (c.shown) {
            EXPECT_EQ(lastShown(), c.shown);
        }
        EXPECT_EQ(ads->loadsRequested(Mediation), mediationLoads) << "reloads wait 0.3 s";
        seconds(0.35f);
        EXPECT_EQ(ads->loadsRequested(Mediation) > mediationLoads, c.reloadsMediation);
        EXPECT_EQ(ads->loadsRequested(Interstitial) > interstitialLoads, c.reloadsInterstitial);
        ads->closeCard();
        // Back to a stocked interstitial for the next row.
        if (!configs().interstitialAd || !configs().interstitialAd->isValid()) configs().LoadVornInterstitial();
    }
}

TEST_F(GameConfigsTest, PauseWithNothingReadyWaitsForTheVideo) {
    configs().ShowAd("pause");
    seconds(2);
    EXPECT_TRUE(ads->shown().empty());
    // The video becomes ready after two seconds of waiting, so the request must have been kept
    // alive and not dropped at the first empty answer.
    ads->setFill(AdService::Video, AdFill::Ready);
    seconds(0.3f);
    EXPECT_EQ(ads->shown(), std::vector<AdService>{AdService::Video}) << "polled every 0.25 s";
}

TEST_F(GameConfigsTest, AValidInterstitialThatNeverReportedLoadedIsNotShownButStillReloaded) {
    ready({AdService::Interstitial});
    ASSERT_TRUE(configs().interstitialAd->isValid());
    // The ad object still says it is valid; clearing the flag alone shows that ShowAd needs both
    // before it puts the interstitial on screen.
    configs().isLoaded = false;
    const auto* held = configs().interstitialAd.get();
    configs().ShowAd("levelselection");
    EXPECT_TRUE(ads->shown().empty());
    seconds(0.35f);
    EXPECT_NE(configs().interstitialAd.get(), held);
}

TEST_F(GameConfigsTest, ClosingAShownInterstitialDisposesItAndLeavesItsSuccessorUsable) {
    ready({AdService::Interstitial});
    ASSERT_TRUE(configs().isLoaded);
    configs().ShowAd("pause");
    ASSERT_EQ(lastShown(), AdService::Interstitial);
    EXPECT_FALSE(configs().isLoaded);
    seconds(0.35f);  // the successor is made and loaded behind the card
    ASSERT_TRUE(configs().interstitialAd->isValid());
    engine::Log::clear();
    // The close arrives for the old ad while the component already holds the new one, so the
    // handler must dispose of the ad that closed and not of whatever interstitialAd points to.
    ads->closeCard();
    EXPECT_TRUE(engine::Log::contains("Interstitial ad did close."));
    EXPECT_FALSE(engine::Log::contains("destroyed without being closed"));
    EXPECT_TRUE(configs().didClose);
    EXPECT_TRUE(configs().interstitialAd->isValid());
    // A second show proves that the successor set isLoaded again and that the late close did not
    // clear it.
    configs().ShowAd("pause");
    EXPECT_EQ(ads->shown().size(), 2u);
}

TEST_F(GameConfigsTest, ACardDestroyedWithoutACloseSaysTheGameShouldResume) {
    ready({AdService::Interstitial});
    configs().ShowAd("pause");
    ASSERT_NE(ads->card(), nullptr);
    engine::Log::clear();
    rt.destroy(*ads->card());
    frames(1);
    EXPECT_TRUE(engine::Log::contains("Interstitial activity destroyed without being closed first."));
    EXPECT_TRUE(engine::Log::contains("Game should resume."));
}

}  // namespace
}  // namespace railhop
