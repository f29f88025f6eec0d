#pragma once

#include "engine/core/behaviour.h"
#include "engine/tween/ease.h"

namespace engine {
class Transform;
}

namespace railhop {

class MenuTrainMovement;

// The title screen's camera: flies from where it stands to the menu
// viewpoint, and half a second after it arrives sets the decorative train
// going and hands over to the menu page; from then on it sits on the
// current viewpoint.
class MenuPageCamera : public engine::Behaviour {
public:
    static constexpr float kArrivalPause = 0.5f;
    // The layers of the scenery's small things, drawn only this near.
    static constexpr int kFirstDetailLayer = 8;
    static constexpr int kLastDetailLayer = 11;
    static constexpr float kDetailCullDistance = 200;

    engine::Transform* _MenuposTransform = nullptr;
    engine::Transform* _SettingsTransform = nullptr;
    // The viewpoint the camera is on, or flies to.
    engine::Transform* _currentTransform = nullptr;
    bool isStartMovement = false;
    float timer = 3;
    engine::Ease _easetype = engine::Ease::Linear;
    MenuTrainMovement* _scr = nullptr;

    // 0: the menu viewpoint, 1: the settings viewpoint; other values change nothing.
    void ChangeCamera(int cameraID);
    void OnCameraMoveAnimationFinish();

    void start() override;
    void lateUpdate() override;
};

}  // namespace railhop
