#include "game/frontend/train_selection_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/focus/focusable.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"
#include "game/frontend/selection_train_script.h"
#include "game/frontend/train_selection_camera.h"
#include "game/services/achievements_handler.h"
#include "game/services/button_anims.h"
#include "game/services/click_event_manager.h"
#include "game/train/sound_controller.h"

namespace railhop {
namespace {

using G = GlobalVariables;

constexpr int kLastTrain = kTrainCount - 1;  // as an index

// A page button shown and working, or hidden and not working.
void showButton(engine::UiImage* image, bool shown) {
    if (!image) return;
    image->gameObject().setActive(shown);
    if (auto* button = image->gameObject().getComponent<engine::Button>()) button->interactable = shown;
}

const std::string& entry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

}  // namespace

void TrainSelectionHandler::awake() {
    CheckAllTrainsUnlocked();
    Instance = this;
    mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
    G::mCurrentScene = eCURRENT_SCENE::TrainSelection;
    // A selection left outside the ten trains would show none of them.
    if (G::i_CurrentTrainSelected < 0 || G::i_CurrentTrainSelected > kLastTrain) G::i_CurrentTrainSelected = 0;
    // The back key reaches the page through here (and is ignored).
    ClickEventManager::RegisterController(eCURRENT_SCENE::TrainSelection, *this);
}

void TrainSelectionHandler::onDestroy() {
    ClickEventManager::UnregisterController(eCURRENT_SCENE::TrainSelection, *this);
    if (Instance == this) Instance = nullptr;
}

void TrainSelectionHandler::start() {
    isCallFromStart = true;
    ShowCounts();
    SetCameraToCurrentlySelectedTrain();
    invoke(&TrainSelectionHandler::SetButtonvisibilityInStart, kFirstShow);
    if (_trainselectionpage) _trainselectionpage->setActive(true);
}

engine::PreferenceStore* TrainSelectionHandler::store() const {
    auto* prefs = runtime().system<engine::Preferences>();
    return prefs ? &prefs->store() : nullptr;
}

// The balance, and the star total summed afresh from the levels' stars.
void TrainSelectionHandler::ShowCounts() {
    engine::PreferenceStore* s = store();
    if (!s) return;
    setText(_tAvaliableCoinCount, std::to_string(s->getInt(G::sTotalCoinsAvaliable, 0)));
    setText(_tAvaliableStarCount, std::to_string(recomputeTotalStars(*s)));
}

void TrainSelectionHandler::ShowPageUI(bool shown) {
    if (!_TrainSelectionUI) return;
    auto* canvas = _TrainSelectionUI->gameObject().getComponent<engine::Canvas>();
    if (shown) {
        if (canvas) canvas->setEnabled(true);
        _TrainSelectionUI->CallAllAnims();
    } else {
        _TrainSelectionUI->ReverseAll();
        if (canvas) canvas->setEnabled(false);
    }
}

void TrainSelectionHandler::OnButtonClick(const std::string& name) {
    if (mState != e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled || G::mMenuState != eMENU_STATE::TrainSelection) return;
    const int current = G::i_CurrentTrainSelected;
    if (name == "Next" || name == "NextStore") {
        playClickSound();
        if (current == kLastTrain) return;
        G::mMenuState = eMENU_STATE::LevelSelection;
        OnNextClick();
    } else if (name == "Prev" || name == "PrevStore") {
        playClickSound();
        if (current == 0) return;
        G::mMenuState = eMENU_STATE::LevelSelection;
        OnPrevClick();
    } else if (name == "Play") {
        if (!CheckWhetherTrainUnlocked(current + 1)) return;
        playClickSound();
        if (_cameraScr) _cameraScr->FadeToLoading();
        mb_IsCameraRotationEnable = false;
        mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
        invoke(&TrainSelectionHandler::OnPlayClick, kPlayDelay);
    } else if (name == "Back") {
        Leave("Menu");
    } else if (name == "Buy") {
        playClickSound();
        OnBuyTrainClick();
    }
    // "freeCash", the back key and any other name: nothing.
}

bool TrainSelectionHandler::CheckWhetherTrainUnlocked(int trainID) {
    engine::PreferenceStore* s = store();
    return s && isTrainOwned(*s, trainID);
}

void TrainSelectionHandler::OnUnlockTrain(int trainID) {
    engine::PreferenceStore* s = store();
    if (s && buyTrain(*s, trainID)) SetVisibilityOfBuyButton(trainID);
}

int TrainSelectionHandler::getTrainCost(int trainID) const { return railhop::getTrainCost(trainID); }

void TrainSelectionHandler::CheckAllTrainsUnlocked() {
    if (engine::PreferenceStore* s = store()) checkAllTrainsUnlocked(*s);
    AchievementsHandler::Instance(runtime())->CheckForAchievements(eACHIEVEMENTSTAG::Unlock_AllTrains);
}

void TrainSelectionHandler::SetCameraToCurrentlySelectedTrain() {
    mb_IsCameraRotationEnable = false;
    const int current = G::i_CurrentTrainSelected;
    const auto at = [this](int index) -> SelectionTrainScript* {
        return index >= 0 && index < static_cast<int>(_selectionTrainScrs.size())
                   ? _selectionTrainScrs[static_cast<size_t>(index)]
                   : nullptr;
    };
    SelectionTrainScript* train = at(current);
    if (!_cameraScr || !train) return;
    _cameraScr->ChangeTrainCamera(train->TrainFrontViewCameraPos, train->TrainEngineTarget);
    // The seats beside the new train lose any nudge they were given.
    for (int side : {current - 1, current + 1}) {
        if (SelectionTrainScript* neighbour = at(side)) neighbour->ResetToOriginalPos();
    }
}

void TrainSelectionHandler::SetButtonvisibilityInStart() {
    const int current = G::i_CurrentTrainSelected;
    showButton(_PrevButton, current != 0);
    showButton(_NextButton, current != kLastTrain);
    ShowPageUI(true);
    _state = eMENU_STATE::TrainSelection;
    invoke(&TrainSelectionHandler::ChnageState, kStateDelay);
    isCallFromStart = false;
    SetVisibilityOfBuyButton(current + 1);
    invoke(&TrainSelectionHandler::enableCameraRotation, kNudgeDelay);
}

void TrainSelectionHandler::ChnageState() { G::mMenuState = _state; }

void TrainSelectionHandler::SetVisibilityOfBuyButton(int trainID) {
    const bool owned = CheckWhetherTrainUnlocked(trainID);
    showButton(_gBuyButton, !owned);
    showButton(_gPlayButton, owned);
    if (_gPriceTag) _gPriceTag->gameObject().setActive(!owned);
    const int index = trainID - 1;
    setText(_tTrainCost, owned ? std::string() : entry(Train_priceTag, index));
    setText(Train_name_txt, entry(Train_names, index));
    setText(Train_pType_txt, entry(Train_ptype, index));
    setText(Train_Guage_txt, entry(Train_Guage, index));
    setText(Train_pOut_txt, entry(Train_pOut, index) + "KW");
    SetFocusStart(owned);
}

// Where the keyboard's and controller's focus comes back when the page
// shows again: on the arrow just pressed while it is there, so that Return
// steps on along the line instead of buying or leaving, else on Play or Buy.
void TrainSelectionHandler::SetFocusStart(bool owned) {
    const bool arrowShown = arrowPressed_ && arrowPressed_->gameObject().activeSelf();
    engine::UiImage* start = arrowShown ? arrowPressed_ : owned ? _gPlayButton : _gBuyButton;
    for (engine::UiImage* image : {_NextButton, _PrevButton, _gPlayButton, _gBuyButton}) {
        auto* focus = image ? image->gameObject().getComponent<engine::Focusable>() : nullptr;
        if (focus) focus->first = image == start;
    }
}

void TrainSelectionHandler::OnNextClick() { MoveBy(1); }

void TrainSelectionHandler::OnPrevClick() { MoveBy(-1); }

// Past either end nothing moves and nothing waits.
void TrainSelectionHandler::MoveBy(int step) {
    const int to = G::i_CurrentTrainSelected + step;
    if (to < 0 || to > kLastTrain) return;
    G::i_CurrentTrainSelected = to;
    arrowPressed_ = step > 0 ? _NextButton : _PrevButton;
    ShowPageUI(false);
    mb_IsCameraRotationEnable = false;
    startRoutine(FlyNextFrame());
    invoke(&TrainSelectionHandler::SetButtonvisibilityInStart, kFlight);
}

engine::Routine TrainSelectionHandler::FlyNextFrame() {
    co_await engine::nextFrame();
    SetCameraToCurrentlySelectedTrain();
}

void TrainSelectionHandler::OnBuyTrainClick() {
    const int trainID = G::i_CurrentTrainSelected + 1;
    engine::PreferenceStore* s = store();
    // Buy is offered only for a train not owned; one already owned is never paid for twice.
    if (!s || CheckWhetherTrainUnlocked(trainID)) return;
    const int price = getTrainCost(trainID);
    const int balance = s->getInt(G::sTotalCoinsAvaliable, 0);
    if (balance < price) return;
    arrowPressed_ = nullptr;  // the focus goes to Play, which takes Buy's place
    // The train and its price are saved together or not at all.
    engine::PreferenceBatch purchase(*s);
    OnUnlockTrain(trainID);
    s->setInt(G::sTotalCoinsAvaliable, balance - price);
    purchase.commit();
    ShowCounts();
    SetVisibilityOfBuyButton(trainID);
    CheckAllTrainsUnlocked();
}

// The level selection is a heavy scene: it comes through the loading page.
void TrainSelectionHandler::OnPlayClick() { Leave("LevelSelection"); }

void TrainSelectionHandler::enableCameraRotation() { mb_IsCameraRotationEnable = true; }

void TrainSelectionHandler::Leave(const std::string& scene) {
    engine::log("Train selection leaves for {}", scene);
    runtime().loadScene(scene);
}

}  // namespace railhop
