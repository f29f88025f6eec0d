/*
 * Follows a touch from the scripted backend to the controller that receives the button's name. The
 * nearest texture under the finger is highlighted during the press, and the release passes its
 * name through ClickEventManager to the controller registered for the current scene. Controllers
 * and current scene are static state shared between tests, so the fixture sets both and takes its
 * controllers out again. Textures are sized once the scene runs, so build() has to come before a
 * tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_texture.h"
#include "engine/ui/ui_system.h"
#include "game/core/global_variables.h"
#include "game/services/click_event_manager.h"
#include "game/services/gui_click_event.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {

using Names = std::vector<std::string>;

// Keeps the names in order of arrival, so a test sees who was called, how often and in what order.
struct Controller : engine::ButtonClickHandler {
    Names clicks;
    void OnButtonClick(const std::string& name) override { clicks.push_back(name); }
};

class ClickRoutingTest : public ::testing::Test {
protected:
    ClickRoutingTest() {
        engine::Log::setEcho(false);
        ClickEventManager::RegisterController(eCURRENT_SCENE::GamePlay, gameplay);
        ClickEventManager::RegisterController(eCURRENT_SCENE::Menu, menu);
        // Set for each test, since an earlier one may have left another scene behind.
        GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
        input.setBackend(&script);
    }
    ~ClickRoutingTest() override {
        // The registry is static and holds the addresses of gameplay and menu. They are taken out
        // here because members are destroyed only after this body has run.
        ClickEventManager::UnregisterController(eCURRENT_SCENE::GamePlay, gameplay);
        ClickEventManager::UnregisterController(eCURRENT_SCENE::Menu, menu);
        engine::Log::setEcho(true);
    }

    // A screen-texture button: its lower-left corner at (x, y) of the screen
    // as fractions, 128 x 64 pixels once sized.
    static engine::GameObject& button(engine::Scene& s, const char* name, float x, float y, float z = 1) {
        engine::GameObject& o = s.createObject(name);
        // z is the depth among overlapping buttons: the greatest wins.
        o.transform().setPosition({x, y, z});
        o.transform().setLocalScale({0, 0, 1});
        auto& t = o.addComponent<engine::ScreenTexture>();
        t.texture = "button";
        t.textureSize = {128, 64};
        return o;
    }
    void build(std::function<void(engine::Scene&)> more = {}) {
        // more is copied into the scene's function, which runs when the scene loads and may do so
        // after the caller's argument is gone.
        rt.registerScene("Gui", [more](engine::Scene& s) {
            engine::GameObject& root = s.createObject("GuiRoot");
            s.createObject("Router", &root.transform()).addComponent<GUIClickEvent>();
            engine::GameObject& highlight = s.createObject("SelectionEffect", &root.transform());
            // The highlight starts without a size and takes on the rectangle and position of the
            // pressed button.
            highlight.transform().setLocalScale({0, 0, 1});
            highlight.addComponent<engine::ScreenTexture>();
            button(s, "Play", 0.5f, 0.5f);
            if (more) more(s);
        });
        rt.loadScene("Gui");
        // These frames load the scene and size its textures; until then a button has no area to
        // hit.
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame60);
    }
    void tap(engine::Vec2 at) {
        // Press and release are queued together, so a test that looks at the highlight in between
        // has to run its own frames.
        script.touchBegan(at);
        script.touchEnded(at);
        frames(2);
    }
    engine::ScreenTexture& texture(const char* name) { return *rt.find(name)->getComponent<engine::ScreenTexture>(); }

    Controller gameplay, menu;
    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    engine::UiSystem& ui = rt.addSystem<engine::UiSystem>(rt, input);
};

TEST_F(ClickRoutingTest, NamesGoToTheControllerOfTheCurrentScene) {
    ClickEventManager::CheckGUIClick("Play");
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    ClickEventManager::CheckGUIClick("Settings");
    // Neither this name nor the empty one reaches the menu controller, whose list holds just
    // "Settings" at the end.
    ClickEventManager::CheckGUIClick("MoreGamesButton");
    ClickEventManager::CheckGUIClick("");
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::LevelSelection;  // nobody registered
    ClickEventManager::CheckGUIClick("Back");
    EXPECT_EQ(gameplay.clicks, Names{"Play"});
    EXPECT_EQ(menu.clicks, Names{"Settings"});

    Controller stale;
    ClickEventManager::UnregisterController(eCURRENT_SCENE::Menu, stale);
    EXPECT_EQ(ClickEventManager::Controller(eCURRENT_SCENE::Menu), &menu) << "only the registered one unregisters";
}

TEST_F(ClickRoutingTest, TheBackKeyReachesTheControllerWhateverIsUnderTheFinger) {
    build();
    // On a screen 1280 pixels wide, Play spans x from 640 to 640 + 128 = 768, so x = 700 lies on
    // it.
    script.touchBegan({700, 430});
    // Back is pressed while the finger is down. Its fixed name goes out first, and the finger's
    // own click still follows on release.
    script.back();
    frames(1);
    script.touchEnded({700, 430});
    frames(1);
    EXPECT_EQ(gameplay.clicks, (Names{"ZarnBackButton", "Play"}));
    EXPECT_FALSE(texture("SelectionEffect").enabled());
}

TEST_F(ClickRoutingTest, APressHighlightsTheButtonAndTheReleaseRoutesIt) {
    build();
    script.touchBegan({700, 430});
    frames(1);
    const engine::ScreenTexture& highlight = texture("SelectionEffect");
    EXPECT_TRUE(highlight.enabled());
    EXPECT_EQ(highlight.pixelInset, (engine::Rect{0, 0, 128, 64}));
    EXPECT_EQ(highlight.transform().position(), rt.find("Play")->transform().position());
    script.touchEnded({700, 430});
    frames(1);
    EXPECT_FALSE(highlight.enabled());
    EXPECT_EQ(gameplay.clicks, Names{"Play"});

    tap({100, 100});
    EXPECT_EQ(gameplay.clicks, Names{"Play"}) << "a release over no button routes nothing";
}

TEST_F(ClickRoutingTest, WhichTexturesCount) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> change;
        bool highlighted;
        bool routed;
    };
    // The first five cases treat highlighting and routing alike, the last four show that the two
    // are decided separately, by name or by tag.
    const Case cases[] = {
        {"an ordinary button", [](engine::GameObject&) {}, true, true},
        {"background", [](engine::GameObject& o) { o.setTag("BG"); }, false, false},
        {"on the invisible layer", [](engine::GameObject& o) { o.setLayer(GlobalVariables::iInvisibleLayer); }, false,
         false},
        {"fully transparent", [](engine::GameObject& o) { o.getComponent<engine::ScreenTexture>()->color.a = 0; },
         false, false},
        {"disabled", [](engine::GameObject& o) { o.getComponent<engine::ScreenTexture>()->setEnabled(false); },
         false, false},
        {"the board: routed, never highlighted", [](engine::GameObject& o) { o.setName("BOARD"); }, false, true},
        {"blood: routed, never highlighted", [](engine::GameObject& o) { o.setTag("Blood"); }, false, true},
        {"not UI: highlighted, never routed", [](engine::GameObject& o) { o.setTag("NotUi"); }, true, false},
        {"no touch effect: routed only", [](engine::GameObject& o) { o.setTag("ButtonWithNoTouchEffect"); }, false,
         true},
    };
    build();
    // The references are taken once, before the loop, because the board case renames the object
    // and a search for "Play" would then miss it.
    engine::ScreenTexture& play = texture("Play");
    engine::GameObject& o = play.gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameplay.clicks.clear();
        // One object serves all cases, so each property that a case may change is put back first.
        // A case that changes another property needs its reset here too.
        o.setName("Play");
        o.setTag("Untagged");
        o.setLayer(0);
        play.color.a = 1;
        play.setEnabled(true);
        c.change(o);

        script.touchBegan({700, 430});
        frames(1);
        EXPECT_EQ(texture("SelectionEffect").enabled(), c.highlighted);
        script.touchEnded({700, 430});
        frames(1);
        // Expects the object's current name, which is "BOARD" and not "Play" in the board case.
        EXPECT_EQ(gameplay.clicks, c.routed ? Names{o.name()} : Names{});
    }
}

TEST_F(ClickRoutingTest, TheNearestOfOverlappingButtonsWins) {
    build([](engine::Scene& s) {
        // Play lies here as well, at z = 1. Front is created after Play and before Back, so it
        // wins by its z of 5 and not by order of creation.
        button(s, "Front", 0.5f, 0.5f, 5);
        button(s, "Back", 0.5f, 0.5f, 0);
    });
    tap({700, 430});
    EXPECT_EQ(gameplay.clicks, Names{"Front"});
}

TEST_F(ClickRoutingTest, TexturesAndTextsAreSizedToANarrowScreen) {
    // Set before build(), as the sizing uses the screen size at the time the scene starts.
    input.setScreenSize({1024, 768});
    build([](engine::Scene& s) {
        auto& label = s.createObject("Label").addComponent<engine::ScreenText>();
        label.fontSize = 20;
        auto& huge = s.createObject("Huge").addComponent<engine::ScreenText>();
        huge.fontSize = 2000;
        button(s, "Wide", 0, 0).setTag("NotUi");
    });
    const engine::Rect inset = texture("Play").pixelInset;
    // Both sides are scaled by the width ratio, 1024 / 1280 = 0.8, which gives 102.4 by 51.2 and
    // keeps the button's shape.
    EXPECT_NEAR(inset.width, 0.8f * 128, 1e-3f);
    EXPECT_NEAR(inset.height, 0.8f * 64, 1e-3f);
    EXPECT_EQ(texture("Wide").pixelInset, engine::Rect{}) << "not UI: left as it is";
    const auto& label = *rt.find("Label")->getComponent<engine::ScreenText>();
    EXPECT_EQ(label.fontSize, 16);  // 1024 / (1280 / 20)
    EXPECT_EQ(label.pixelOffset, engine::Vec2(0, -7));
    // 1280 / 2000 is 0 in whole numbers and cannot be divided by, so a size this large stays
    // unchanged.
    EXPECT_EQ(rt.find("Huge")->getComponent<engine::ScreenText>()->fontSize, 2000) << "no division by zero";
}

}  // namespace
}  // namespace railhop
