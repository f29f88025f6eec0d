/*
 * Drives the title menu through its buttons and the back key, and checks which presses each menu
 * state accepts. The fixture builds a scene with the two panels, the two sound icons and a
 * SoundController, and binds the buttons to the handler. A press goes through the button's onClick
 * and the back key through ClickEventManager; the results are read from GlobalVariables, the
 * canvases, the preferences, the bridge's last request and the active scene. open() comes first in
 * each test, and upToMenu() after it where the menu has to take presses.
 */
#include "game/frontend/menu_page_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/shared_state.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/global_variables.h"
#include "game/services/button_anims.h"
#include "game/services/click_event_manager.h"
#include "game/services/external_interface_handler.h"
#include "game/train/sound_controller.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {

using G = GlobalVariables;

// The menu's panels with bare buttons, as the scene builds them but with
// nothing drawn.
class MenuPageHandlerTest : public ::testing::Test {
protected:
    // Shared state is reset on the way in and again in the destructor, because menu state, current
    // scene and the bridge's instance are statics that would otherwise carry over to the next
    // test.
    MenuPageHandlerTest() {
        engine::resetSharedState();
        engine::Log::setEcho(false);
        rt.addSystem<engine::Preferences>();
        rt.registerScene("Menu", [this](engine::Scene& s) {
            s.createObject("SoundController").addComponent<SoundController>();
            handler = &s.createObject("MenuPageHandler").addComponent<MenuPageHandler>();
            handler->_MenuPage = &panel(s, "MenuPage", true, {"Play", "Sounds", "MoreGames", "savegame"});
            handler->_ExitPopUp = &panel(s, "ExitPopUp", false, {"PlayOn", "Exit"});
            handler->_SoundSpron = &s.createObject("SoundOn");
            handler->_SoundSproff = &s.createObject("SoundOff");
            // The buttons are children of the panel's transform, so binding comes after panel()
            // has made them.
            handler->BindButtons(handler->_MenuPage->transform());
            handler->BindButtons(handler->_ExitPopUp->transform());
        });
        rt.registerScene("LoadingScene", [](engine::Scene&) {});
    }
    ~MenuPageHandlerTest() override {
        engine::Log::setEcho(true);
        engine::resetSharedState();
    }

    static ButtonAnims& panel(engine::Scene& s, const char* name, bool shown,
                              std::initializer_list<const char*> buttons) {
        engine::GameObject& o = s.createObject(name);
        // A hidden panel has its canvas disabled while its object stays active, which is why
        // find() still reaches ExitPopUp and its buttons.
        o.addComponent<engine::Canvas>().setEnabled(shown);
        for (const char* b : buttons) s.createObject(b, &o.transform()).addComponent<engine::Button>();
        return o.addComponent<ButtonAnims>();
    }

    void open() {
        rt.loadScene("Menu");
        rt.frame(kFrame60);
        rt.frame(kFrame60);
    }
    void runFor(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame60 + 0.5f); i > 0; --i) rt.frame(kFrame60);
    }
    // What a finger on the button does.
    void press(const char* name) { rt.find(name)->getComponent<engine::Button>()->onClick.invoke(); }
    // Static, with no reference to the handler: the key reaches the menu only by way of the click
    // manager.
    void back() { ClickEventManager::CheckGUIClick(ClickEventManager::kBackButton); }
    // The menu page up and taking buttons, as it is after the intro.
    void upToMenu() {
        // 1.8 s is just past the 1.75 s that the page must be up before it takes buttons. A failed
        // ASSERT here leaves only this helper; the test that called it runs on.
        handler->setToMenuPage();
        runFor(1.8f);
        ASSERT_EQ(G::mMenuState, eMENU_STATE::Menu);
    }

    bool shown(const char* name) { return rt.find(name)->getComponent<engine::Canvas>()->enabled(); }
    // The sound icons are shown and hidden as whole objects, so the search has to include inactive
    // ones.
    bool active(const char* name) { return rt.findIncludingInactive(name)->activeSelf(); }
    int soundSetting() { return rt.system<engine::Preferences>()->store().getInt(G::sSoundsString, 0); }
    // Reads through the bridge's instance without a check, so it may be called only once open()
    // has run.
    eBUTTON_CALL_STATE lastRequest() { return ExternalInterfaceHandler::mInstance->mButtonState; }

    engine::Runtime rt;
    MenuPageHandler* handler = nullptr;
};

TEST_F(MenuPageHandlerTest, TheIntroTakesButtonsOnlyOnceThePageHasBeenUpForAMoment) {
    open();
    EXPECT_EQ(G::mMenuState, eMENU_STATE::InititalAniamtion);
    EXPECT_EQ(G::mCurrentScene, eCURRENT_SCENE::Menu);
    EXPECT_EQ(lastRequest(), eBUTTON_CALL_STATE::ShowPopUpAds);
    handler->setToMenuPage();
    // 1.7 s falls short of the 1.75 s, and the 0.1 s that follows goes past it, so the change is
    // pinned to that short span.
    runFor(1.7f);
    EXPECT_EQ(G::mMenuState, eMENU_STATE::InititalAniamtion) << "1.75 s after the page is shown";
    runFor(0.1f);
    EXPECT_EQ(G::mMenuState, eMENU_STATE::Menu);
}

// Nothing a player presses while the menu is not taking buttons changes
// anything: not the state, the panels, the sound setting, the bridge or the scene.
TEST_F(MenuPageHandlerTest, ButtonsAndTheBackKeyAreIgnoredWhereTheStateDoesNotTakeThem) {
    // Each row leaves out what its state does accept: the popup row has no PlayOn, Exit or back
    // key, and the menu row has no back key, since that opens the popup. In the last row the menu
    // state alone would let Play through; it is the current scene that has to stop it.
    const struct Case {
        const char* when;
        eMENU_STATE state;
        bool leaving;  // "Play" has been taken
        std::initializer_list<const char*> ignored;
    } cases[] = {
        {"intro", eMENU_STATE::InititalAniamtion, false,
         {"Play", "Sounds", "MoreGames", "savegame", "PlayOn", "Exit", "ZarnBackButton"}},
        {"panel swap", eMENU_STATE::LevelSelection, false,
         {"Play", "Sounds", "MoreGames", "savegame", "PlayOn", "Exit", "ZarnBackButton"}},
        {"exit popup", eMENU_STATE::ExitPopUp, false, {"Play", "Sounds", "MoreGames", "savegame"}},
        {"menu", eMENU_STATE::Menu, false, {"PlayOn", "Exit", "Unknown", ""}},
        {"leaving", eMENU_STATE::Menu, true, {"Play", "Sounds", "MoreGames", "PlayOn", "Exit", "ZarnBackButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        open();
        // Forced by hand after a fresh open(), so that a row does not depend on the timers that
        // normally lead to its state.
        G::mMenuState = c.state;
        if (c.leaving) G::mCurrentScene = eCURRENT_SCENE::GamePlay;
        // Taken after the leaving row has changed it, so the check below asks for no change,
        // whatever the scene was.
        const eCURRENT_SCENE scene = G::mCurrentScene;
        for (const char* name : c.ignored) {
            SCOPED_TRACE(name);
            // The back key is tried by both routes: through the click manager here, and then by
            // its name, since no button in this scene carries it.
            if (std::string(name) == ClickEventManager::kBackButton) back();
            // Straight to the menu as well, as a button of its own page would be.
            if (rt.find(name)) {
                press(name);
            } else {
                handler->OnButtonClick(name);
            }
            // A full second outlasts a panel swap, so a reaction that only comes after a delay
            // would show as well.
            runFor(1);
            EXPECT_EQ(G::mMenuState, c.state);
            EXPECT_EQ(G::mCurrentScene, scene);
            EXPECT_TRUE(shown("MenuPage"));
            EXPECT_FALSE(shown("ExitPopUp"));
            EXPECT_EQ(soundSetting(), 0);
            EXPECT_EQ(lastRequest(), eBUTTON_CALL_STATE::ShowPopUpAds);
            EXPECT_EQ(rt.activeScene().name(), "Menu");
        }
    }
}

TEST_F(MenuPageHandlerTest, TheBackKeyOpensTheExitPopUpFromTheMenuAndClosesItFromThePopUp) {
    open();
    upToMenu();
    back();
    EXPECT_EQ(G::mMenuState, eMENU_STATE::LevelSelection) << "busy at once";
    // Mid-swap the back key waits with the rest.
    runFor(0.5f);
    // A press accepted at this point would disturb the swap under way; instead the popup is up 0.8
    // s after the first press. Closing below runs the same way, with a second press 0.3 s in that
    // must not open the popup again.
    back();
    EXPECT_EQ(G::mMenuState, eMENU_STATE::LevelSelection);
    runFor(0.3f);
    EXPECT_EQ(G::mMenuState, eMENU_STATE::ExitPopUp);
    EXPECT_TRUE(shown("ExitPopUp"));
    EXPECT_FALSE(shown("MenuPage"));

    back();
    EXPECT_EQ(G::mMenuState, eMENU_STATE::LevelSelection);
    runFor(0.3f);
    back();
    runFor(0.5f);
    EXPECT_EQ(G::mMenuState, eMENU_STATE::Menu);
    EXPECT_TRUE(shown("MenuPage"));
    EXPECT_FALSE(shown("ExitPopUp"));
    EXPECT_EQ(lastRequest(), eBUTTON_CALL_STATE::ShowPopUpAds) << "closing asks the bridge for nothing";
}

// The setting is switched before the menu reads it, so the icon follows each press.
TEST_F(MenuPageHandlerTest, SoundsSwitchesTheSettingAndShowsTheNewOnesIcon) {
    open();
    EXPECT_TRUE(active("SoundOn"));
    EXPECT_FALSE(active("SoundOff"));
    upToMenu();
    // The store starts at 0, which means sound on, so the first press gives 1 and the SoundOff
    // icon. The third press shows that the switch still works after a full round.
    for (const int setting : {1, 0, 1}) {
        SCOPED_TRACE(setting);
        press("Sounds");
        EXPECT_EQ(soundSetting(), setting);
        EXPECT_EQ(active("SoundOff"), setting == 1);
        EXPECT_EQ(active("SoundOn"), setting != 1);
    }
}

}  // namespace
}  // namespace railhop
