#pragma once

// The level selection page. What its scene gives it:
//   _LevelsButton: the markers "Level1".."Level50", in level order, each with
//     a collider (the press ray cast finds it), a SpriteRenderer (_sprites
//     [0] unlocked, [1] locked), a LevelDetailsInLevelSelection, and children
//     that are switched on when the level opens;
//   the lock objects "Unlock6".."Unlock46" (the gates of kLevelGates), with
//     colliders, beside the gate markers;
//   the map container AllLevels_obj ("Levels"; the redraw's map step finds
//     it by that name), the three panels (Canvas + ButtonAnims), their texts
//     and images, the camera, and the objects hidden under the details popup;
//   the scene's Main Camera (tag "MainCamera"), which the ray cast looks through.
// Canvas buttons are bound to OnButtonClick by name; the back key comes
// through ClickEventManager as "ZarnBackButton".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "game/core/enums.h"
#include "game/core/front_end_state.h"

namespace engine {
class GameObject;
class PreferenceStore;
class UiImage;
class UiText;
}  // namespace engine

namespace railhop {

class ButtonAnims;
class LevelDetailsInLevelSelection;
class LevelSelectionCamera;

// "mm:ss", each at least two digits (125 -> "02:05").
std::string minutesAndSeconds(std::int32_t seconds);

// The theme picture of a level's details popup, 0 to 9; its own table, not
// the theme scenes'.
int themePictureIndex(int level);

// The level selection's controller: the map of the 50 levels with their
// locks, the details popup that starts a level, and the gate popup that
// opens a gate level for stars or coins (level_gates.cpp). Input goes by
// mPopUpState; a panel shown keeps the state None until it has arrived.
class LevelSelectionHandler : public engine::Behaviour,
                              public engine::ButtonClickHandler,
                              public LevelSelectionRecord {
public:
    static constexpr float kPageStateDelay = 0.2f;
    static constexpr float kPopupStateDelay = 0.1f;
    static constexpr float kPopupDelay = 0.5f;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr float kAutoOpenDelay = 0.5f;
    static constexpr float kFirstShowDelay = 0.1f;
    static constexpr float kMapStep = 20;
    static constexpr float kMapStepSeconds = 0.5f;

    static inline LevelSelectionHandler* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    LevelSelectionHandler() = default;
    // A scene singleton: never cloned.
    LevelSelectionHandler(const LevelSelectionHandler&) = delete;

    e_POPUP_STATE mPopUpState = e_POPUP_STATE::Levels;
    ButtonAnims* _LevelDetailsPopUp = nullptr;
    ButtonAnims* _LevelPageUI = nullptr;
    ButtonAnims* _UnlockUsingStarsPopUp = nullptr;
    engine::GameObject* AllLevels_obj = nullptr;
    // Entry N - 1 is level N.
    std::vector<engine::GameObject*> _LevelsButton;
    engine::UiText* _TimerText = nullptr;
    engine::UiText* _StopsText = nullptr;
    engine::UiText* _XP1 = nullptr;
    engine::UiText* _XP2 = nullptr;
    engine::UiText* _XP3 = nullptr;
    engine::UiText* _LevelNo = nullptr;
    engine::UiImage* _TrainSelected = nullptr;
    engine::UiImage* _ThemeSelected = nullptr;
    engine::UiText* _StarsCount = nullptr;
    engine::UiText* _CoinsText = nullptr;
    // Sprite names: by the 0-based train, and by themePictureIndex.
    std::vector<std::string> _TrainTextures;
    std::vector<std::string> _ThemeTextures;
    LevelSelectionCamera* _cameraScr = nullptr;
    std::optional<engine::RaycastHit> hit;
    std::vector<engine::GameObject*> disableObj;
    e_POPUP_STATE _state = e_POPUP_STATE::None;
    // Which theme scene plays each level; together every level once.
    std::vector<int> DessertLevels_ary{2, 7, 13, 18, 22, 27, 32, 37, 42, 47};
    std::vector<int> Village_nightLevels_ary{1, 3, 6, 10, 14, 17, 23, 30, 33, 44, 45};
    std::vector<int> SnowLevels_ary{4, 8, 12, 19, 24, 28, 34, 38, 43, 48};
    std::vector<int> CityLevels_ary{5, 9, 15, 20, 25, 29, 35, 40, 50};
    std::vector<int> Village_DayLevels_ary{11, 16, 21, 26, 31, 36, 39, 41, 46, 49};
    bool isShowUnlockUsingStarsPopUp = false;
    // [0] an unlocked marker, [1] a locked one.
    std::array<std::string, 2> _sprites;
    engine::UiText* _StarReqText = nullptr;
    engine::UiText* _CoinReqText = nullptr;
    // In the details popup of a level that has not been made yet, the first
    // stands where the second would: there is nothing to play.
    engine::GameObject* _ComingSoon = nullptr;
    engine::GameObject* _PlayButton = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnButtonClick(const std::string& name) override;

    void ChangeState();
    void CallAnimAfterDelay();
    void hideprev();
    void SetUnlockedLevelCount(int count);
    void OnLevelClick(const std::string& name);
    void ShowPopUp();
    void setDataAfterDelay();
    void setLevelDetailsAfterDelay();
    void ClosePopUp();
    void CallLevelSelectionAfterDelay();
    void OnPlayClick();
    void LoadGameNow(const std::string& scene);
    void OnBackclick();
    void SetCoinAndStarData();
    // The theme scene that plays the level; empty for a level in no list.
    std::string ThemeSceneOf(int level) const;

    // Gates (level_gates.cpp).
    void SetLockForImages();
    void ShowUnlockPopUp();
    void OnUnlockUsingStars();
    void OnUnlockUsingCoins();
    void closeUnlockUsingStarsPopUp();
    // A press on an object of the map that is not a marker: the lock of the
    // gate just ahead opens the gate popup.
    void OnLockObjectClick(const std::string& name);

private:
    engine::PreferenceStore* Store() const;
    LevelDetailsInLevelSelection* DetailsOf(int level) const;
    void ShowPanel(ButtonAnims* panel);
    void HidePanel(ButtonAnims* panel);
    void PlayClick();
    void PlayClick2();
    void CastRayOnPress();
    void CancelPendingPanels();
    void SetMarkersFocusable(bool on);
    void SetFirstFocus(int level);
};

}  // namespace railhop
