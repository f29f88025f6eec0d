/*
 * Runs the level map page as a small state machine: mPopUpState says which panel's clicks
 * OnButtonClick heeds, and None makes it ignore them all. Opening or closing the details popup
 * sets None, works through a chain of delayed calls and ends in ChangeState, which copies the
 * target kept in _state. A press on the map goes through CastRayOnPress, which hands a marker's
 * name to the same OnButtonClick. The chosen level travels between the delayed steps in the global
 * iCurrentLevel, while the count of open levels is read from the preference store when needed.
 */
#include "game/frontend/level_selection_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/focus/focusable.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"
#include "game/frontend/level_details_in_level_selection.h"
#include "game/frontend/level_selection_camera.h"
#include "game/services/achievements_handler.h"
#include "game/services/button_anims.h"
#include "game/services/click_event_manager.h"
#include "game/services/external_interface_handler.h"
#include "game/services/game_configs.h"
#include "game/train/sound_controller.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using State = e_POPUP_STATE;

// start checks each of these on every entry to the page; a tag left out of the list is not checked
// from here.
constexpr eACHIEVEMENTSTAG kAchievementsChecked[] = {
    eACHIEVEMENTSTAG::Unlock_Level_6,   eACHIEVEMENTSTAG::Unlock_Level_11,  eACHIEVEMENTSTAG::Unlock_Level_16,
    eACHIEVEMENTSTAG::Unlock_Level_21,  eACHIEVEMENTSTAG::Unlock_Level_26,  eACHIEVEMENTSTAG::Unlock_Level_31,
    eACHIEVEMENTSTAG::Collect_50_Stars, eACHIEVEMENTSTAG::Collect_100_Stars,
    eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars,
};

// The number after "Level" (the first five characters, whatever they are);
// 0 when the rest is not a number.
int levelNumberOf(const std::string& name) {
    // Keeps the pointer five characters in from passing the end of a short name.
    if (name.size() <= 5) return 0;
    int level = 0;
    const char* first = name.data() + 5;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, level);
    // from_chars stops at the first character that is no digit, so the end test is what rejects
    // "Level12b"; a number too big for int sets the error. "Level12" gives 12.
    return error == std::errc() && end == last ? level : 0;
}

}  // namespace

// Minutes are not split into hours and may take more than two digits: 185 gives "03:05" and 6000
// gives "100:00".
std::string minutesAndSeconds(std::int32_t seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

// The result is an index into _ThemeTextures. The picks follow no formula, so a level gets picture
// 0 until it is given a case: 12 gives 2, while 11 is in no case and gives 0.
int themePictureIndex(int level) {
    switch (level) {
        case 3: case 16: case 26: case 39: case 46: return 1;
        case 4: case 12: case 24: case 34: case 38: case 47: return 2;
        case 8: case 19: case 28: case 43: return 3;
        case 2: case 13: case 22: case 32: case 37: case 42: return 4;
        case 7: case 18: case 27: return 5;
        case 5: case 15: case 25: case 35: case 40: return 6;
        case 9: case 20: case 29: case 50: return 7;
        case 6: case 14: case 23: case 33: case 45: return 8;
        case 10: case 17: case 30: case 41: return 9;
        default: return 0;
    }
}

void LevelSelectionHandler::awake() {
    // The back key reaches the page through here.
    ClickEventManager::RegisterController(eCURRENT_SCENE::LevelSelection, *this);
    if (engine::PreferenceStore* store = Store()) {
        unlockedLevelsCount(*store);  // made 1 on the first visit
        // Has to be read before start, where SetLockForImages compares it with the open count. A
        // missing key gives 0, which is below any count and so opens nothing.
        G::iNextLevelToUnlock = store->getInt(kTotalLevelsToUnlockKey, 0);
    }
    setText(_TimerText, "");
    setText(_StopsText, "");
    SetCoinAndStarData();
}

void LevelSelectionHandler::onDestroy() {
    ClickEventManager::UnregisterController(eCURRENT_SCENE::LevelSelection, *this);
    // Clears the pointer only if it is still this handler's, so that one which has since taken
    // over keeps its place.
    if (Instance == this) Instance = nullptr;
}

void LevelSelectionHandler::start() {
    G::mCurrentScene = eCURRENT_SCENE::LevelSelection;
    Instance = this;
    // By the time this delayed call runs, SetLockForImages below has decided whether the gate
    // popup is to come up in place of the page.
    invoke(&LevelSelectionHandler::CallAnimAfterDelay, kFirstShowDelay);
    SetLockForImages();
    if (AchievementsHandler* achievements = AchievementsHandler::Instance(runtime())) {
        for (eACHIEVEMENTSTAG tag : kAchievementsChecked) achievements->CheckForAchievements(tag);
    }
    invoke(&LevelSelectionHandler::hideprev, kAutoOpenDelay);
}

void LevelSelectionHandler::update() { CastRayOnPress(); }

// A press on the map picks what the main camera shows under it: a marker
// goes to OnButtonClick, anything else to the lock test. Off while the
// details popup is up.
void LevelSelectionHandler::CastRayOnPress() {
    // A marker's name picked in any other state still goes to OnButtonClick, which acts on it in
    // Levels alone.
    if (mPopUpState == State::LevelDetails) return;
    const auto* input = runtime().system<engine::Input>();
    if (!input || !input->pointerDown()) return;
    const engine::Vec2 at = input->pointerPosition();
    // A press on one of the page's buttons is the button's, not the map's behind it.
    if (const auto* ui = runtime().system<engine::UiSystem>(); ui && ui->hitTest(at)) return;
    const auto* render = runtime().system<engine::RenderSystem>();
    const engine::Camera* eye = render ? render->mainCamera() : nullptr;
    auto* physics = runtime().system<engine::PhysicsWorld>();
    if (!eye || !physics) return;
    const engine::Ray ray = eye->screenPointToRay(at);
    hit = physics->raycast(ray.origin, ray.direction);
    // A press on empty map leaves hit empty and ends here.
    if (!hit) return;
    const std::string& name = hit->gameObject().name();
    if (name.find("Level") != std::string::npos) {
        OnButtonClick(name);
    } else {
        OnLockObjectClick(name);
    }
}

void LevelSelectionHandler::OnButtonClick(const std::string& name) {
    engine::log("level selection: {} ({})", name, enumName(mPopUpState));
    const bool back = name == ClickEventManager::kBackButton;
    switch (mPopUpState) {
        case State::Levels:
            if (name == "Back" || back) {
                // None goes in before the delayed leave, so a second press during the fade cannot
                // book it again.
                mPopUpState = State::None;
                if (_cameraScr) _cameraScr->FadeToLoading();
                PlayClick();
                invoke(&LevelSelectionHandler::OnBackclick, kLeaveDelay);
            } else if (name.find("Level") != std::string::npos) {
                OnLevelClick(name);
                PlayClick2();
            } else if (name == "MoreGames") {
                if (ExternalInterfaceHandler* bridge = ExternalInterfaceHandler::Instance(runtime())) {
                    bridge->OnExternalCallFromGame(eBUTTON_CALL_STATE::MoreGames, {}, {}, eACHIEVEMENTS_STATE::None,
                                                   eADS_STATE::None);
                }
                PlayClick();
            }
            return;
        case State::LevelDetails:
            if (name == "Close" || back) {
                ClosePopUp();
                PlayClick();
            } else if (name == "Play") {
                // A level that has not been made yet has nothing to start.
                const LevelDetailsInLevelSelection* details = DetailsOf(G::iCurrentLevel);
                // Returns with the state unchanged, so the popup stays open and can still be
                // closed.
                if (!details || !details->mb_IsPlayable) return;
                if (GameConfigs* ads = GameConfigs::mee) ads->ShowAd("levelselection");
                PlayClick2();
                // As on leaving by Back, further clicks are ignored from here until OnPlayClick
                // loads the scene.
                mPopUpState = State::None;
                if (_cameraScr) _cameraScr->FadeToLoading();
                invoke(&LevelSelectionHandler::OnPlayClick, kLeaveDelay);
            }
            return;
        case State::UnlockUsingStarsPopUp:
            if (name == "Cancel_star" || back) {
                closeUnlockUsingStarsPopUp();
            } else if (name == "UnlockUsingCoins") {
                OnUnlockUsingCoins();
            } else if (name == "UnlockUsingStars") {
                OnUnlockUsingStars();
            } else {
                // An unknown name leaves before the click sound below.
                return;
            }
            PlayClick();
            return;
        // A transition is under way: clicks and the back key are dropped, not kept for later.
        case State::None: return;
    }
}

// Takes _state as it stands when the delay ends, not as it was when the call was booked, so the
// last target set wins.
void LevelSelectionHandler::ChangeState() { mPopUpState = _state; }

void LevelSelectionHandler::CallAnimAfterDelay() {
    mPopUpState = State::None;
    // The flag is good for one showing: it is cleared below, and the next run of this method,
    // after the gate popup closes, brings up the page.
    if (isShowUnlockUsingStarsPopUp) {
        _state = State::UnlockUsingStarsPopUp;
        ShowUnlockPopUp();
        isShowUnlockUsingStarsPopUp = false;
    } else {
        _state = State::Levels;
        ShowPanel(_LevelPageUI);
    }
    // Booked after ShowUnlockPopUp, which cancels any pending ChangeState and would take this one
    // with it.
    invoke(&LevelSelectionHandler::ChangeState, kPageStateDelay);
}

void LevelSelectionHandler::hideprev() {
    engine::PreferenceStore* store = Store();
    const int count = store ? store->getInt(G::sTotalUnlockedLevels, 1) : 1;
    // Opens a level's details unasked only when the level last chosen is the furthest open one or
    // beyond. With 8 levels open and level 7 last chosen, the map is left alone.
    if (G::iCurrentLevel < count || mPopUpState == State::UnlockUsingStarsPopUp) return;
    // OnButtonClick takes level names only in the Levels state, and the page may still be in None
    // here. OnLevelClick then applies its usual lock test to the number.
    mPopUpState = State::Levels;
    OnButtonClick("Level" + std::to_string(G::iNextLevelToUnlock));
}

void LevelSelectionHandler::SetUnlockedLevelCount(int count) {
    engine::PreferenceStore* store = Store();
    // Every step reads where the map stood when the redraw began, so one
    // redraw moves it one step at most.
    engine::GameObject* map = find("Levels");
    const float mapX = map ? map->transform().localPosition().x : 0;
    auto* tweens = runtime().system<engine::TweenSystem>();
    for (int i = 0; i < static_cast<int>(_LevelsButton.size()); ++i) {
        engine::GameObject* marker = _LevelsButton[static_cast<size_t>(i)];
        if (!marker) continue;
        auto* look = marker->getComponent<engine::SpriteRenderer>();
        // Marker i stands for level i + 1, so a count of 4 opens indexes 0 to 3. Locked markers
        // get the second sprite and their children are left as they were.
        if (i >= count) {
            if (look) look->sprite = _sprites[1];
            continue;
        }
        if (look) look->sprite = _sprites[0];
        const std::vector<engine::Transform*>& children = marker->transform().children();
        for (engine::Transform* child : children) child->gameObject().setActive(true);
        // The map moves one step for every three levels opened. At i = 3 it has to stand at 0 and
        // goes to -kMapStep; at i = 6 it has to stand at -kMapStep and goes to twice that. The
        // comparison is exact, so a map caught between two steps is not moved.
        if (i >= 3 && i % 3 == 0 && map && tweens && mapX == -kMapStep * static_cast<float>(i / 3 - 1)) {
            tweens->moveLocalX(*map, -kMapStep * static_cast<float>(i / 3), kMapStepSeconds)
                .setEase(engine::Ease::Linear);
        }
        // Saved stars are keyed by level number, which is one more than the index.
        const int stars = store ? store->getInt(starsGainedInLevelKey(i + 1), 0) : 0;
        for (int k = 0; k < stars && k < static_cast<int>(children.size()); ++k) {
            children[static_cast<size_t>(k)]->gameObject().setActive(true);
        }
    }
    // The furthest open level is where a keyboard player goes on.
    SetFirstFocus(count);
    if (!store) return;
    // Replaces the stored total that SetCoinAndStarData put in the label with one worked out again
    // from the store.
    const int total = recomputeTotalStars(*store);
    setText(_StarsCount, std::to_string(total));
    engine::log("level selection: {} levels open, {} stars", count, total);
}

void LevelSelectionHandler::OnLevelClick(const std::string& name) {
    // Marker names have to be "Level" and digits alone, since exactly five characters are skipped
    // before the number is read.
    const int level = levelNumberOf(name);
    engine::PreferenceStore* store = Store();
    const int count = store ? store->getInt(G::sTotalUnlockedLevels, 1) : 1;
    // A locked level, or one the map has no marker for, stays shut.
    if (level > count || level > static_cast<int>(_LevelsButton.size())) return;
    // A name without a usable number gives 0, which passes the lock test above and is taken as
    // level 1.
    G::iCurrentLevel = level <= 0 ? 1 : level;
    mPopUpState = State::None;
    // From here the popup takes input after two kPopupDelay waits and one kPopupStateDelay:
    // ShowPopUp, then setLevelDetailsAfterDelay, then ChangeState.
    invoke(&LevelSelectionHandler::ShowPopUp, kPopupDelay);
}

void LevelSelectionHandler::ShowPopUp() {
    mPopUpState = State::None;
    HidePanel(_LevelPageUI);
    const int level = G::iCurrentLevel;
    // The bounds are tested again because the level comes from a global, not from the click that
    // booked this call.
    if (level >= 1 && level <= static_cast<int>(_LevelsButton.size())) {
        if (engine::GameObject* marker = _LevelsButton[static_cast<size_t>(level - 1)]; marker && _cameraScr) {
            const engine::Vec3 at = marker->transform().position();
            _cameraScr->ChangeCameraToSelected(at.x, at.y);
        }
    }
    setText(_LevelNo, std::to_string(level));
    const int train = G::i_CurrentTrainSelected;
    // A train index outside the list leaves the picture as it was; the theme picture below is
    // guarded in the same way.
    if (_TrainSelected && train >= 0 && train < static_cast<int>(_TrainTextures.size())) {
        _TrainSelected->sprite = _TrainTextures[static_cast<size_t>(train)];
    }
    const auto picture = static_cast<size_t>(themePictureIndex(level));
    if (_ThemeSelected && picture < _ThemeTextures.size()) _ThemeSelected->sprite = _ThemeTextures[picture];
    // The texts are filled after the same delay that brings the panel on, so the details of the
    // new level come with it.
    invoke(&LevelSelectionHandler::setDataAfterDelay, kPopupDelay);
    invoke(&LevelSelectionHandler::setLevelDetailsAfterDelay, kPopupDelay);
}

void LevelSelectionHandler::setDataAfterDelay() {
    const LevelDetailsInLevelSelection* details = DetailsOf(G::iCurrentLevel);
    // A level without a marker or without details counts as not playable, and details is not read
    // past the early return below.
    const bool playable = details && details->mb_IsPlayable;
    if (_ComingSoon) _ComingSoon->setActive(!playable);
    if (_PlayButton) _PlayButton->setActive(playable);
    if (!playable) {
        setText(_StopsText, "-");
        setText(_TimerText, "--:--");
        for (engine::UiText* xp : {_XP1, _XP2, _XP3}) setText(xp, "-");
        return;
    }
    setText(_StopsText, std::to_string(details->mi_StopsCount));
    setText(_TimerText, minutesAndSeconds(details->mi_TimerCountinSec));
    setText(_XP1, std::to_string(details->mi_XP1));
    setText(_XP2, std::to_string(details->mi_XP2));
    setText(_XP3, std::to_string(details->mi_XP3));
}

void LevelSelectionHandler::setLevelDetailsAfterDelay() {
    // Whatever is switched off here is switched on again by ClosePopUp, which walks the same list.
    for (engine::GameObject* o : disableObj) {
        if (o) o->setActive(false);
    }
    SetMarkersFocusable(false);
    // Only the target is set here; mPopUpState stays None until ChangeState, so the buttons do not
    // react while the panel comes in.
    _state = State::LevelDetails;
    ShowPanel(_LevelDetailsPopUp);
    invoke(&LevelSelectionHandler::ChangeState, kPopupStateDelay);
}

void LevelSelectionHandler::ClosePopUp() {
    for (engine::GameObject* o : disableObj) {
        if (o) o->setActive(true);
    }
    // Back on the map, the focus returns to the level the popup showed.
    SetMarkersFocusable(true);
    SetFirstFocus(G::iCurrentLevel);
    // Sends the camera back to the position it saved when ShowPopUp zoomed onto the marker.
    if (_cameraScr) _cameraScr->ChangeCameraToNormalMode();
    // Blanks the old figures, so they are not there when the popup next comes up, until
    // setDataAfterDelay writes new ones.
    setText(_StopsText, "");
    setText(_TimerText, "");
    mPopUpState = State::None;
    HidePanel(_LevelDetailsPopUp);
    // The page comes back in the reverse of the opening: a wait with input off, then the panel,
    // then ChangeState to Levels.
    invoke(&LevelSelectionHandler::CallLevelSelectionAfterDelay, kPopupDelay);
}

// The markers take no taps under the details popup, so the keyboard's focus
// leaves them for the popup's buttons.
void LevelSelectionHandler::SetMarkersFocusable(bool on) {
    for (engine::GameObject* marker : _LevelsButton) {
        if (auto* focus = marker ? marker->getComponent<engine::Focusable>() : nullptr) focus->setEnabled(on);
    }
}

// Where the keyboard's focus lands on the map when it has nowhere else.
void LevelSelectionHandler::SetFirstFocus(int level) {
    for (size_t i = 0; i < _LevelsButton.size(); ++i) {
        if (auto* focus = _LevelsButton[i] ? _LevelsButton[i]->getComponent<engine::Focusable>() : nullptr) {
            // Writes every marker, not just the chosen one, so the former first focus is cleared.
            // A level with no marker leaves none of them first.
            focus->first = static_cast<int>(i) + 1 == level;
        }
    }
}

void LevelSelectionHandler::CallLevelSelectionAfterDelay() {
    _state = State::Levels;
    ShowPanel(_LevelPageUI);
    invoke(&LevelSelectionHandler::ChangeState, kPopupStateDelay);
    // Brings the coin and star labels up to date with the store when the page returns.
    SetCoinAndStarData();
}

// The lists are tried in this order and the first that holds the level wins, so a level entered in
// two of them gets the earlier scene. A level in none gives an empty name.
std::string LevelSelectionHandler::ThemeSceneOf(int level) const {
    const auto holds = [level](const std::vector<int>& levels) {
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    };
    if (holds(DessertLevels_ary)) return "DesertTheme2";
    if (holds(Village_nightLevels_ary)) return "GreenIland_theme";
    if (holds(SnowLevels_ary)) return "snowTheme";
    if (holds(CityLevels_ary)) return "City theme";
    if (holds(Village_DayLevels_ary)) return "Daytheme";
    return {};
}

void LevelSelectionHandler::OnPlayClick() {
    const std::string scene = ThemeSceneOf(G::iCurrentLevel);
    // An empty name starts no load.
    if (!scene.empty()) LoadGameNow(scene);
}

void LevelSelectionHandler::LoadGameNow(const std::string& scene) {
    PlayingTheme = scene;
    // loadScene is given only the loading scene, so the real target travels in this global and has
    // to be set first.
    G::sSceneToBeLoaded = scene;
    runtime().loadScene("LoadingScene");
}

void LevelSelectionHandler::OnBackclick() {
    // Takes the same route through the loading scene, with the train selection as the target.
    G::sSceneToBeLoaded = "TrainSelection";
    runtime().loadScene("LoadingScene");
}

void LevelSelectionHandler::SetCoinAndStarData() {
    engine::PreferenceStore* store = Store();
    if (!store) return;
    setText(_CoinsText, std::to_string(store->getInt(G::sTotalCoinsAvaliable, 0)));
    setText(_StarsCount, std::to_string(store->getInt(G::sTotalStarsGained, 0)));
}

// Gives null when the runtime has no preferences system. Callers test for it and either return or
// go on as if one level were open.
engine::PreferenceStore* LevelSelectionHandler::Store() const {
    auto* prefs = runtime().system<engine::Preferences>();
    return prefs ? &prefs->store() : nullptr;
}

// Level numbers start at 1 and indexes at 0. Null covers a level out of range, an empty marker
// slot and a marker without the component.
LevelDetailsInLevelSelection* LevelSelectionHandler::DetailsOf(int level) const {
    if (level < 1 || level > static_cast<int>(_LevelsButton.size())) return nullptr;
    engine::GameObject* marker = _LevelsButton[static_cast<size_t>(level - 1)];
    return marker ? marker->getComponent<LevelDetailsInLevelSelection>() : nullptr;
}

// A panel shows on its own canvas; hidden, the canvas goes off with it.
void LevelSelectionHandler::ShowPanel(ButtonAnims* panel) {
    if (!panel) return;
    // The canvas goes on before the animations start, so that they are seen from their beginning.
    if (auto* canvas = panel->gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(true);
    panel->CallAllAnims();
}

void LevelSelectionHandler::HidePanel(ButtonAnims* panel) {
    if (!panel) return;
    panel->ReverseAll();
    if (auto* canvas = panel->gameObject().getComponent<engine::Canvas>()) canvas->setEnabled(false);
}

void LevelSelectionHandler::PlayClick() {
    playClickSound();
}

void LevelSelectionHandler::PlayClick2() {
    // Without a sound controller the click is silent.
    if (SoundController* sound = SoundController::Instance) sound->OnButtonClick2();
}

}  // namespace railhop
