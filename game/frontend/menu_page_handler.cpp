/*
 * Runs the title screen as a small state machine: G::mMenuState decides which button names
 * OnButtonClick obeys. A panel swap first sets a state that OnButtonClick has no case for, so
 * presses are dropped, then goes on through delayed calls that change the canvases and play the
 * animations. The last of them, ChangeState, copies _state into the global, so _state has to be
 * set before that call comes due. Leaving by "Play" is guarded separately, through
 * G::mCurrentScene.
 */
#include "game/frontend/menu_page_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"
#include "game/frontend/menu_page_camera.h"
#include "game/services/button_anims.h"
#include "game/services/click_event_manager.h"
#include "game/services/external_interface_handler.h"
#include "game/settings/settings_page.h"
#include "game/train/sound_controller.h"

namespace railhop {
namespace {

using G = GlobalVariables;

// Switches only the Canvas component and leaves the panel's object active; a missing panel or
// canvas is skipped.
void setCanvas(ButtonAnims* panel, bool shown) {
    if (!panel) return;
    if (auto* canvas = panel->gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(shown);
}

}  // namespace

void MenuPageHandler::awake() {
    Instance = this;
    // The back key reaches the menu through here.
    ClickEventManager::RegisterController(eCURRENT_SCENE::Menu, *this);
}

void MenuPageHandler::onDestroy() {
    ClickEventManager::UnregisterController(eCURRENT_SCENE::Menu, *this);
    // Another page may have taken Instance already; clearing it unconditionally would wipe that
    // one's pointer.
    if (Instance == this) Instance = nullptr;
}

void MenuPageHandler::start() {
    if (auto* prefs = runtime().system<engine::Preferences>()) {
        // The present value is passed as the default, so a store without the key leaves it
        // unchanged.
        G::iNextLevelToUnlock = prefs->store().getInt(kTotalLevelsToUnlockKey, G::iNextLevelToUnlock);
    }
    Instance = this;
    // OnButtonClick has no case for this state, so the buttons stay dead until the intro has led
    // to ChangeState.
    G::mMenuState = eMENU_STATE::InititalAniamtion;
    G::mCurrentScene = eCURRENT_SCENE::Menu;
    Request(eBUTTON_CALL_STATE::ShowPopUpAds, eADS_STATE::Menu);
    setCanvas(_MenuPage, true);
    onSoundButtonCheck();
}

bool MenuPageHandler::IsMenuPageLive() const {
    // Both are needed: "Play" changes the scene at once but leaves mMenuState at Menu.
    return G::mMenuState == eMENU_STATE::Menu && G::mCurrentScene == eCURRENT_SCENE::Menu;
}

void MenuPageHandler::OnButtonClick(const std::string& _btnName) {
    // Once "Play" has been taken the menu is on its way out, for the
    // page's own buttons as for the routed ones.
    if (G::mCurrentScene != eCURRENT_SCENE::Menu) return;
    switch (G::mMenuState) {
        case eMENU_STATE::Menu:
            if (_btnName == "Play") {
                playClickSound();
                // Set now and not in OnPlayClick, so that a second press during kPlayDelay stops
                // at the check above and cannot schedule another load.
                G::mCurrentScene = eCURRENT_SCENE::GamePlay;
                invoke(&MenuPageHandler::OnPlayClick, kPlayDelay);
            } else if (_btnName == "Sounds") {
                playClickSound();
                onSoundButtonCheck();
            } else if (_btnName == "Settings") {
                playClickSound();
                OnSettingsClick();
            } else if (_btnName == "MoreGames") {
                playClickSound();
                Request(eBUTTON_CALL_STATE::MoreGames);
            } else if (_btnName == "savegame") {
                playClickSound();
            } else if (_btnName == ClickEventManager::kBackButton) {
                playClickSound();
                OnShowExitPopUp();
            }
            break;
        case eMENU_STATE::ExitPopUp:
            if (_btnName == "PlayOn" || _btnName == ClickEventManager::kBackButton) {
                playClickSound();
                ExitCloseClick();
            } else if (_btnName == "Exit") {
                OnExitClick();
            }
            break;
        // Presses during the intro, a panel swap or the settings page end here without effect.
        default:
            break;
    }
}

void MenuPageHandler::BindButtons(engine::Transform& root) {
    engine::GameObject& o = root.gameObject();
    if (auto* button = o.getComponent<engine::Button>()) {
        if (o.name() == "Sounds") {
            button->onClick.add([this] {
                // This listener does not pass through OnButtonClick, so it needs the same gate
                // itself; otherwise a press during a panel swap would switch the sound.
                if (IsMenuPageLive() && SoundController::Instance) SoundController::Instance->ChangeSoundState();
            });
        }
        engine::bindClick(*button, *this);
    }
    // Recursion covers the whole subtree, with `root` itself handled above.
    for (engine::Transform* child : root.children()) BindButtons(*child);
}

// Called when the intro flight is over. Buttons work 1.75 seconds later: 1.25 until
// SetStateToMenu, then 0.5 until ChangeState.
void MenuPageHandler::setToMenuPage() {
    if (_MenuPage) _MenuPage->CallAllAnims();
    invoke(&MenuPageHandler::SetStateToMenu, kSetStateToMenuDelay);
}

void MenuPageHandler::SetStateToMenu() {
    if (_cameraScr) _cameraScr->ChangeCamera(0);
    _state = eMENU_STATE::Menu;
    invoke(&MenuPageHandler::ChangeState, kChangeStateDelay);
}

void MenuPageHandler::ChangeState() { G::mMenuState = _state; }

void MenuPageHandler::OnShowExitPopUp() {
    // LevelSelection serves here as a state that takes no button. It lasts 0.75 seconds: 0.25
    // while the page leaves, then 0.5 while the popup arrives.
    G::mMenuState = eMENU_STATE::LevelSelection;
    if (_MenuPage) _MenuPage->ReverseAll();
    invoke(&MenuPageHandler::ShowExitPopUpAfterDelay, kPanelSwapDelay);
}

// The page has had its moment to leave; the popup takes its place.
void MenuPageHandler::ShowExitPopUpAfterDelay() {
    _state = eMENU_STATE::ExitPopUp;
    setCanvas(_MenuPage, false);
    setCanvas(_ExitPopUp, true);
    if (_ExitPopUp) _ExitPopUp->CallAllAnims();
    invoke(&MenuPageHandler::ChangeState, kChangeStateDelay);
}

void MenuPageHandler::ExitCloseClick() {
    G::mMenuState = eMENU_STATE::LevelSelection;
    if (_ExitPopUp) _ExitPopUp->ReverseAll();
    invoke(&MenuPageHandler::CallMenuAfterDelay, kPanelSwapDelay);
}

// Second half of closing the popup, the mirror of ShowExitPopUpAfterDelay.
void MenuPageHandler::CallMenuAfterDelay() {
    setCanvas(_MenuPage, true);
    setCanvas(_ExitPopUp, false);
    _state = eMENU_STATE::Menu;
    if (_cameraScr) _cameraScr->ChangeCamera(0);
    if (_MenuPage) _MenuPage->CallAllAnims();
    invoke(&MenuPageHandler::ChangeState, kChangeStateDelay);
}

// The page lies over the menu, which takes no button until it is closed.
void MenuPageHandler::OnSettingsClick() {
    SettingsPage* page = SettingsPage::Instance;
    // Leave before touching the state: with no page to close, nothing would bring it back from
    // Settings and the menu would stay deaf.
    if (!page) return;
    G::mMenuState = eMENU_STATE::Settings;
    page->open([] {
        // Restored only if it is still Settings, so a state set in the meantime is not
        // overwritten.
        if (G::mMenuState == eMENU_STATE::Settings) G::mMenuState = eMENU_STATE::Menu;
        // The sound may have been switched there.
        if (MenuPageHandler* menu = Instance) menu->onSoundButtonCheck();
    });
}

void MenuPageHandler::OnLeaderBoardClick() { Request(eBUTTON_CALL_STATE::ShowLeaderboard); }

// Shows the icon of the stored setting; switching it is the sound controller's.
void MenuPageHandler::onSoundButtonCheck() {
    auto* prefs = runtime().system<engine::Preferences>();
    // A stored 1 means sound off; a missing key or missing preferences counts as on.
    const bool off = prefs && prefs->store().getInt(G::sSoundsString, 0) == 1;
    if (_SoundSproff) _SoundSproff->setActive(off);
    if (_SoundSpron) _SoundSpron->setActive(!off);
}

void MenuPageHandler::OnPlayClick() {
    // The loading scene reads its target from this global, so it must be set before that scene
    // runs.
    G::sSceneToBeLoaded = "TrainSelection";
    runtime().loadScene("LoadingScene");
}

void MenuPageHandler::OnExitClick() { Request(eBUTTON_CALL_STATE::Exit); }

void MenuPageHandler::Request(eBUTTON_CALL_STATE request, eADS_STATE place) {
    ExternalInterfaceHandler::Instance(runtime())
        ->OnExternalCallFromGame(request, {}, {}, eACHIEVEMENTS_STATE::None, place);
}

}  // namespace railhop
