#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "engine/ui/button.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace railhop {

class ButtonAnims;
class MenuPageCamera;

// The title screen's controller. The intro flight ends in setToMenuPage,
// which shows the menu page; a little later the page takes buttons: "Play"
// goes on to the train selection, "Sounds" shows the icon of the sound
// setting, "Settings" opens the settings page over it, "MoreGames" opens the store page, and the back key opens the
// exit popup ("PlayOn" back, "Exit" leaves the game). Each panel swap holds
// the buttons back until it is done.
class MenuPageHandler : public engine::Behaviour, public engine::ButtonClickHandler {
public:
    static constexpr float kPlayDelay = 0.5f;
    static constexpr float kSetStateToMenuDelay = 1.25f;
    static constexpr float kChangeStateDelay = 0.5f;
    static constexpr float kPanelSwapDelay = 0.25f;

    static inline MenuPageHandler* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    // What ChangeState copies into GlobalVariables::mMenuState.
    eMENU_STATE _state = eMENU_STATE::LevelSelection;
    MenuPageCamera* _cameraScr = nullptr;
    ButtonAnims* _MenuPage = nullptr;
    ButtonAnims* _ExitPopUp = nullptr;
    engine::GameObject* _SoundSpron = nullptr;
    engine::GameObject* _SoundSproff = nullptr;

    void OnButtonClick(const std::string& _btnName) override;
    // Binds every button under `root` to OnButtonClick. "Sounds" switches
    // the sound setting first, so that the icon it then shows is the new one.
    void BindButtons(engine::Transform& root);

    void setToMenuPage();
    void SetStateToMenu();
    void ChangeState();
    void OnShowExitPopUp();
    void ShowExitPopUpAfterDelay();
    void ExitCloseClick();
    void CallMenuAfterDelay();
    void OnSettingsClick();
    void OnLeaderBoardClick();
    void onSoundButtonCheck();
    void OnPlayClick();
    void OnExitClick();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // The menu page's buttons work now: it is up and the menu is not being left.
    bool IsMenuPageLive() const;
    void Request(eBUTTON_CALL_STATE request, eADS_STATE place = eADS_STATE::None);
};

}  // namespace railhop
