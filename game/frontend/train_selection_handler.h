#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/shared_state.h"
#include "engine/ui/button.h"
#include "game/core/enums.h"

namespace engine {
class GameObject;
class PreferenceStore;
class Transform;
class UiImage;
class UiText;
}  // namespace engine

namespace railhop {

class ButtonAnims;
class SelectionTrainScript;
class TrainSelectionCamera;

// The train selection page: the camera flies from train to train with Next
// and Prev, Buy pays for the train shown with coins, Play goes on through
// the loading page to the level selection with an owned train and Back
// returns straight to the menu. The
// page takes buttons only while GlobalVariables::mMenuState is
// TrainSelection; during a flight it holds LevelSelection.
class TrainSelectionHandler : public engine::Behaviour, public engine::ButtonClickHandler {
public:
    static inline TrainSelectionHandler* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    static constexpr float kFirstShow = 1;    // entry to the page's buttons
    static constexpr float kFlight = 1.5f;    // Next or Prev to the page's buttons
    static constexpr float kStateDelay = 0.1f;
    static constexpr float kNudgeDelay = 1;   // page shown to the camera nudge
    static constexpr float kPlayDelay = 0.5f;  // Play to the level selection

    TrainSelectionCamera* _cameraScr = nullptr;
    std::vector<SelectionTrainScript*> _selectionTrainScrs;  // train number - 1
    ButtonAnims* _TrainSelectionUI = nullptr;
    engine::UiImage* _NextButton = nullptr;
    engine::UiImage* _PrevButton = nullptr;
    engine::Transform* _centerPos = nullptr;
    engine::GameObject* _CenterRotatingBase = nullptr;
    bool mb_IsCameraRotationEnable = false;
    e_TRAINSELECTIONPAGE_sSTATE mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
    engine::UiText* Train_name_txt = nullptr;
    engine::UiText* Train_pType_txt = nullptr;
    engine::UiText* Train_Guage_txt = nullptr;
    engine::UiText* Train_pOut_txt = nullptr;
    // What the page shows of each train, by train number - 1; the power
    // output is shown with "KW" after it.
    std::vector<std::string> Train_names;
    std::vector<std::string> Train_ptype;
    std::vector<std::string> Train_Guage;
    std::vector<std::string> Train_pOut;
    std::vector<std::string> Train_priceTag;  // empty for a train that costs nothing
    bool isCallFromStart = false;
    engine::GameObject* _trainselectionpage = nullptr;
    engine::UiImage* _gPlayButton = nullptr;
    engine::UiImage* _gBuyButton = nullptr;
    engine::UiImage* _gPriceTag = nullptr;
    engine::UiText* _tTrainCost = nullptr;
    engine::UiText* _tAvaliableCoinCount = nullptr;
    engine::UiText* _tAvaliableStarCount = nullptr;
    eMENU_STATE _state = eMENU_STATE::TrainSelection;

    void OnButtonClick(const std::string& name) override;

    // Train numbers run 1 to 10. Creates the ownership key when it is missing.
    bool CheckWhetherTrainUnlocked(int trainID);
    void OnUnlockTrain(int trainID);
    int getTrainCost(int trainID) const;
    void CheckAllTrainsUnlocked();

    void SetCameraToCurrentlySelectedTrain();
    void SetButtonvisibilityInStart();
    void ChnageState();
    void SetVisibilityOfBuyButton(int trainID);
    void OnNextClick();
    void OnPrevClick();
    void OnBuyTrainClick();
    void OnPlayClick();
    void enableCameraRotation();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::PreferenceStore* store() const;
    void ShowCounts();
    void ShowPageUI(bool shown);
    void MoveBy(int step);
    engine::Routine FlyNextFrame();
    void SetFocusStart(bool owned);
    void Leave(const std::string& scene);

    engine::UiImage* arrowPressed_ = nullptr;  // the last Next or Prev, until a purchase
};

}  // namespace railhop
