#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/shared_state.h"

namespace engine {
class RectTransform;
class UiImage;
class UiText;
}  // namespace engine

namespace railhop {

// The tutorial's pointing hand and text box, on the hand's image. Draws the
// instruction in GlobalVariables::mInsState whenever the gameplay manager
// changes it.
class InstructionHandler : public engine::Behaviour {
public:
    static inline InstructionHandler* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    // Where the hand is anchored for each instruction; NoInstructionPos parks it.
    engine::Vec3 AcclerationPos{0};
    engine::Vec3 BreakPos{0};
    engine::Vec3 CameraPos{0};
    engine::Vec3 HornPos{0};
    engine::Vec3 NoInstructionPos{0};
    engine::Vec3 SpeedIndicatorPos{0};
    engine::Vec3 XPPointsPos{0};
    engine::Vec3 TimePos{0};
    engine::Vec3 SpeedLimitPos{0};
    engine::Vec3 ChangeDirectionPos{0};
    engine::Vec3 ReversePos{0};

    // Found by name at creation when the scene leaves them unset.
    engine::UiText* _insText = nullptr;        // "InstructionText"
    engine::UiImage* _insTexture = nullptr;    // "InsBG"
    engine::UiImage* _insOkButton = nullptr;   // "InsOkButton"
    engine::UiImage* _insHandTexture = nullptr;  // the component's own image
    engine::UiImage* _transpTexture = nullptr;
    engine::RectTransform* _rectTransform = nullptr;
    // Sprite names: 0 the tapping hand, 1 the hand for holding and swiping.
    std::vector<std::string> _handTexture;
    engine::Vec3 movePos{0};

    static inline const std::string AccelrationText = "Drag this slider up to accelerate the train.";
    static inline const std::string BreakText = "Touch and hold this button to stop the train.";
    static inline const std::string CameraText_freeHandView =
        "Tap this icon to change the Camera View.\n Touch and drag to change the angle.";
    static inline const std::string CameraText_DriverView = "Tap again to change the camera view.";
    static inline const std::string HornText = "Use this to blow the Air Horn at the crossing and \n earn 250XP.";
    static inline const std::string NoIns = "";
    static inline const std::string SpeedLimiterText = "Watch out for the speed limit and drive \n responsibly.";
    static inline const std::string SpeedLimiterTriggerText = "Keep an eye on the speed always!";
    static inline const std::string SpeedText =
        "Monitor the speed of the train and stay \n within the speed limit to earn 3 stars.";
    static inline const std::string XPText = "Track your XP here!";
    static inline const std::string ReverseText = "Use this button to Forward/Reverse";
    static inline const std::string TimerText = "Reach the destination before you run out \n of time.";
    static inline const std::string DirectionLeftText = "Swipe Left to direct train to left direction";
    static inline const std::string DirectionRightText = "Swipe Right to direct train to Right direction";
    static inline const std::string SignalBreakText =
        "Watch out signals carefully and apply break to \n avoid crashing with other trains";

    void awake() override;
    void onDestroy() override;

    // Redraws for GlobalVariables::mInsState.
    void ChangeInstructionState();
    void SetBGVisibility(bool visible);

private:
    void stopHand();
    void setHand(std::size_t picture);
    void placeHand(const engine::Vec3& anchored);
    void dragUp();
    void pulse();
    void bob(float factor, float seconds);
    void swipe(bool right);
    float handHeight() const;
    float handWidth() const;
};

}  // namespace railhop
