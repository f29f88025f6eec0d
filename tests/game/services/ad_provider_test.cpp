/*
 * Runs simulated advertising services on a runtime and checks when each has something to show and
 * what showing it does. A load, or for video the initialisation, starts a fill delay that frames
 * move along; showing takes the item out of stock and puts up a card, which a tap or closeCard()
 * removes. The services share that one card but keep separate stock and fill settings. The
 * fixtures differ in their options: filling from the start, waiting for setFill(), or switched
 * off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/services/ad_provider.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {

using engine::GameObject;


AdProviderOptions options(bool startReady, bool enabled = true) {
    AdProviderOptions o;
    o.startReady = startReady;
    o.enabled = enabled;
    // The tests wait around this one second: 0.9 s is too early, 1.1 s is enough.
    o.fillDelaySeconds = 1.0f;
    o.tips = {"Brake early for stations", "Sound the horn at crossings"};
    return o;
}

class AdProviderTest : public ::testing::Test {
protected:
    // Members are built in declaration order and ads comes last, so the input and UI systems exist
    // before the provider is added.
    explicit AdProviderTest(AdProviderOptions o = options(true)) : ads(rt.addSystem<AdProvider>(rt, std::move(o))) {
        input.setBackend(&script);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame60);
    }
    // Rounds to the nearest whole frame, as a bare cast would lose a frame when the quotient falls
    // just under an integer. With frames of 1/60 s, 0.9 s is 54 frames and 1.1 s is 66.
    void seconds(float s) { frames(static_cast<int>(s / kFrame60 + 0.5f)); }
    void tapCard() {
        script.touchBegan({640, 400});
        script.touchEnded({640, 400});
        frames(2);
    }
    std::string tip() const {
        // The search includes inactive objects, and an empty result stands for a missing tip
        // object.
        GameObject* o = rt.findIncludingInactive("AdCardTip");
        return o ? o->getComponent<engine::UiText>()->text : "";
    }

    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    engine::UiSystem& ui = rt.addSystem<engine::UiSystem>(rt, input);
    AdProvider& ads;
};

TEST(AdServiceNames, RoundTripAndRejectOthers) {
    for (AdService s : {AdService::Mediation, AdService::Interstitial, AdService::Video}) {
        EXPECT_EQ(adServiceFromName(adServiceName(s)), s);
    }
    // The enumerator's own spelling is not the name of the service, so it is refused.
    EXPECT_FALSE(adServiceFromName("Video"));
    EXPECT_FALSE(adServiceFromName(""));
}

TEST_F(AdProviderTest, ALoadFillsAfterTheDelayInRealTimeEvenWhilePaused) {
    ads.initializeMediation("key");
    // Scaled time stands still from here, so only a delay counted in real time can run out.
    rt.time().timeScale = 0;
    ads.loadMediationInterstitial();
    seconds(0.9f);
    EXPECT_FALSE(ads.isMediationInterstitialReady());
    seconds(0.2f);
    EXPECT_TRUE(ads.isMediationInterstitialReady());
}

TEST_F(AdProviderTest, MediationNeedsInitialisationBeforeItLoads) {
    ads.loadMediationInterstitial();
    // Twice the fill delay passes, so the load was dropped and is not merely late.
    seconds(2);
    EXPECT_FALSE(ads.isMediationInterstitialReady());
}

TEST_F(AdProviderTest, ShowingPutsUpOneCardThatATapCloses) {
    ads.initializeMediation("key");
    // The video service stocks itself once initialised, while mediation also needs a load call.
    ads.initializeVideo("1234567", false);
    ads.loadMediationInterstitial();
    seconds(1.1f);
    ASSERT_TRUE(ads.isMediationInterstitialReady());
    ASSERT_TRUE(ads.isVideoReady("video"));

    ads.showMediationInterstitial();
    EXPECT_TRUE(ads.cardShowing());
    EXPECT_FALSE(ads.isMediationInterstitialReady()) << "a shown advertisement leaves the stock";
    EXPECT_EQ(tip(), "Brake early for stations");
    // A second show while the card is up does nothing and keeps the video in stock.
    EXPECT_FALSE(ads.showVideo("video"));
    EXPECT_TRUE(ads.isVideoReady("video"));

    // The card stays over a scene change.
    rt.registerScene("Menu", [](engine::Scene&) {});
    rt.loadScene("Menu");
    frames(1);
    EXPECT_TRUE(ads.cardShowing());
    EXPECT_NE(rt.find("AdCard"), nullptr);

    tapCard();
    EXPECT_FALSE(ads.cardShowing());
    EXPECT_EQ(rt.find("AdCard"), nullptr);

    // The refused show used up no tip and is absent from the record below. With two tips, skipping
    // one would have brought the first round again.
    EXPECT_TRUE(ads.showVideo("video"));
    EXPECT_EQ(tip(), "Sound the horn at crossings") << "tips are shown in turn";
    EXPECT_EQ(ads.shown(), (std::vector<AdService>{AdService::Mediation, AdService::Video}));
    ads.closeCard();
    EXPECT_FALSE(ads.isVideoReady("video"));
    seconds(1.1f);
    EXPECT_TRUE(ads.isVideoReady("video")) << "the video service restocks after a show";
}

TEST_F(AdProviderTest, AnInterstitialReportsItsWayFromLoadToClose) {
    ads.initializeInterstitials();
    std::vector<std::string> heard;
    auto ad = ads.createInterstitial("p1");
    ad->onLoaded = [&] { heard.push_back("loaded"); };
    ad->onImpression = [&] { heard.push_back("impression"); };
    ad->onClosed = [&] { heard.push_back("closed"); };
    ad->onActivityDestroyed = [&] { heard.push_back("destroyed"); };

    // This early show must leave no trace: the list at the end holds a single impression, after
    // "loaded".
    ad->show();
    EXPECT_FALSE(ads.cardShowing()) << "not loaded yet";
    ad->load();
    EXPECT_FALSE(ad->isValid());
    seconds(1.1f);
    EXPECT_TRUE(ad->isValid());
    ad->show();
    EXPECT_TRUE(ads.cardShowing());
    EXPECT_FALSE(ad->isValid());

    // The caller moves on to a new interstitial; the shown one still reports its close.
    std::weak_ptr<InterstitialAd> shown = ad;
    // This drops the caller's only reference. The provider has to hold its own while the card is
    // up, or the callbacks for the close would be lost with the object.
    ad = ads.createInterstitial("p1");
    EXPECT_FALSE(shown.expired());
    tapCard();
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "impression", "closed", "destroyed"}));
    EXPECT_TRUE(shown.expired()) << "released once its card is gone";
}

TEST_F(AdProviderTest, ADisposedInterstitialNeitherShowsNorReports) {
    int calls = 0;
    auto ad = ads.createInterstitial("p1");
    ad->onLoaded = [&] { ++calls; };
    ad->load();
    // Disposed while the load is still pending, so the delay runs out with nobody to tell.
    ad->dispose();
    seconds(1.1f);
    ad->show();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ads.cardShowing());
}

class HeadlessAdProviderTest : public AdProviderTest {
protected:
    HeadlessAdProviderTest() : AdProviderTest(options(false)) {}
};

TEST_F(HeadlessAdProviderTest, NothingFillsUntilAServiceIsSetReady) {
    ads.initializeMediation("key");
    ads.initializeVideo("1234567", false);
    ads.loadMediationInterstitial();
    // Unlike mediation, an interstitial can load without its service having been initialised.
    auto ad = ads.createInterstitial("p1");
    ad->load();
    // The delay has long run out after this, so only the fill setting still holds the loads back.
    seconds(5);
    EXPECT_FALSE(ads.isMediationInterstitialReady());
    EXPECT_FALSE(ads.isVideoReady("video"));
    EXPECT_FALSE(ad->isValid());

    ads.setFill(AdService::Interstitial, AdFill::Ready);
    frames(1);
    EXPECT_TRUE(ad->isValid()) << "a waiting load fills at the next frame";
    // The mediation load has been waiting just as long, yet stays unfilled.
    EXPECT_FALSE(ads.isMediationInterstitialReady()) << "each service is set on its own";

    ads.setFill(AdService::Video, AdFill::Ready);
    frames(1);
    EXPECT_TRUE(ads.isVideoReady("video"));
    // Withdrawing works at once, with no frame in between, while filling takes effect in a frame.
    ads.setFill(AdService::Video, AdFill::NotReady);
    EXPECT_FALSE(ads.isVideoReady("video")) << "not ready withdraws what is in stock";
    ads.setFill(AdService::Interstitial, AdFill::NotReady);
    EXPECT_FALSE(ad->isValid());
    // No second load() is called: the interstitial that was withdrawn becomes valid again by
    // itself.
    ads.setFill(AdService::Interstitial, AdFill::Ready);
    frames(1);
    EXPECT_TRUE(ad->isValid()) << "and it comes back when the service is ready again";
}

class SwitchedOffAdProviderTest : public AdProviderTest {
protected:
    // startReady is true here, so it is the enabled flag alone that keeps the stock empty.
    SwitchedOffAdProviderTest() : AdProviderTest(options(true, false)) {}
};

TEST_F(SwitchedOffAdProviderTest, NothingIsEverReadyAndInterstitialLoadsFail) {
    ads.initializeMediation("key");
    ads.initializeVideo("1234567", false);
    // Setting a service ready does not override the switch.
    ads.setFill(AdService::Mediation, AdFill::Ready);
    ads.loadMediationInterstitial();
    std::string error;
    auto ad = ads.createInterstitial("p1");
    ad->onFailedToLoad = [&](const std::string& e) { error = e; };
    // With the provider off, an interstitial load reports an error text through its callback
    // instead of waiting.
    ad->load();
    seconds(2);
    EXPECT_FALSE(ads.isMediationInterstitialReady());
    EXPECT_FALSE(ads.isVideoReady("video"));
    EXPECT_FALSE(ad->isValid());
    EXPECT_FALSE(error.empty());
    ads.showMediationInterstitial();
    EXPECT_FALSE(ads.cardShowing());
}

}  // namespace
}  // namespace railhop
