/*
 * Runs a loading page against small scenes in frames of 0.1 s and checks when it hands over to the
 * scene named in GlobalVariables::sSceneToBeLoaded. The name is set before LoadingScene is loaded;
 * the page then lets two seconds pass and shows the progress of the load in its bar. Further tests
 * cover names that lead to no scene, and the flag that a page can write to the preferences.
 */
#include "game/frontend/loading_page.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/shared_state.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_image.h"
#include "game/core/global_variables.h"

namespace railhop {
namespace {

class LoadingPageTest : public ::testing::Test {
protected:
    LoadingPageTest() {
        engine::resetSharedState();
        rt.addSystem<engine::Preferences>();
        // The target takes a few frames to build, as a theme scene does.
        rt.registerScene("Target", {[](engine::Scene& s) { s.createObject("TargetA"); },
                                    [](engine::Scene& s) { s.createObject("TargetB"); },
                                    [](engine::Scene& s) { s.createObject("TargetC"); }});
        rt.registerScene("LoadingScene", [this](engine::Scene& s) {
            engine::GameObject& o = s.createObject("LoadingBar");
            // Each load of the scene makes a new bar and points this at it, so the pointer is of
            // use only while that scene is active.
            bar = &o.addComponent<engine::UiImage>();
            o.addComponent<LoadingPage>()._ProgressBarSlider = bar;
        });
    }

    // Frames of 0.1 s until `seconds` have passed since the loading scene came.
    void runFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) rt.frame(0.1f);
    }

    engine::Runtime rt;
    engine::UiImage* bar = nullptr;
};

TEST_F(LoadingPageTest, TheTargetComesNoSoonerThanTwoSecondsAndTheBarFollowsItsLoad) {
    GlobalVariables::sSceneToBeLoaded = "Target";
    rt.loadScene("LoadingScene");
    rt.frame(0.1f);
    ASSERT_EQ(rt.activeScene().name(), "LoadingScene");
    // With the frame before it this makes 1.9 s, just short of the two seconds.
    runFor(1.8f);
    EXPECT_EQ(rt.activeScene().name(), "LoadingScene");
    EXPECT_EQ(bar->fillAmount(), 0);
    float lastFill = 0;
    // The limit of 5 s on the clock ends the loop if the load never finishes, so the test fails
    // instead of hanging.
    while (rt.activeScene().name() == "LoadingScene" && rt.time().time < 5) {
        rt.frame(0.1f);
        // The bar belongs to the loading scene, so it must not be read once the switch has
        // happened.
        if (rt.activeScene().name() != "LoadingScene") break;
        EXPECT_GE(bar->fillAmount(), lastFill);
        lastFill = bar->fillAmount();
    }
    EXPECT_GT(lastFill, 0) << "the bar showed the load under way";
    EXPECT_EQ(rt.activeScene().name(), "Target");
    EXPECT_GE(rt.time().time, 2.0f);
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, "Target") << "the target's name stays";
}

TEST_F(LoadingPageTest, AnEmptyTargetOrAnUnknownSceneLeavesThePlayerOnTheLoadingPage) {
    for (const char* target : {"", "NoSuchScene"}) {
        GlobalVariables::sSceneToBeLoaded = target;
        rt.loadScene("LoadingScene");
        runFor(4);
        EXPECT_EQ(rt.activeScene().name(), "LoadingScene") << '"' << target << '"';
        EXPECT_EQ(bar->fillAmount(), 0) << '"' << target << '"';
    }
}

TEST_F(LoadingPageTest, ThePageCanSayItCameFromLoading) {
    auto& store = rt.system<engine::Preferences>()->store();
    // 5 is neither the 0 that the page writes nor the -1 returned for a missing key, so the check
    // passes only if the page has written.
    store.setInt("ISFromLoadingPage", 5);
    rt.registerScene("Flagged", [](engine::Scene& s) {
        s.createObject("Page").addComponent<LoadingPage>().IsRestMenuAnimation = true;
    });
    rt.loadScene("Flagged");
    rt.frame(0.1f);
    rt.frame(0.1f);
    EXPECT_EQ(store.getInt("ISFromLoadingPage", -1), 0);
}

}  // namespace
}  // namespace railhop
