#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class FocusNavigator;
class Transform;
}  // namespace engine

namespace railhop {

class ButtonAnims;

// The level map's orthographic camera. While the map takes input it follows
// an invisible drag handle that the player's finger (or the mouse wheel)
// pushes sideways, coasting after a flick and springing back inside the
// limits; it zooms onto a marker for the details popup and back, and fades
// the page in and out. While the keyboard or a controller moves the focus
// over the map, the map follows it so that the next marker comes on screen.
class LevelSelectionCamera : public engine::Behaviour {
public:
    // Finger travel in screen pixels per frame to scroll speed.
    static constexpr float kDragSpeed = 0.0053f;
    // Scroll speed kept each frame after a flick.
    static constexpr float kCoast = 0.9f;
    // Scroll speed one notch of the wheel gives: about two units of travel.
    static constexpr float kWheelSpeed = 0.1f;
    static constexpr float kZoomedSize = 4;
    static constexpr float kNormalSize = 5;
    // A zoomed marker stands this far left of the middle, beside the popup.
    static constexpr float kZoomedMarkerOffset = 3;
    // The focused marker is kept this share of half the screen's width from the middle.
    static constexpr float kFocusReach = 0.3f;

    engine::Vec3 newpos{0};
    engine::Vec3 transformPos{0};
    float positionDamping = 2;
    float newFieldOfView = 4;
    float fieldOfViewDamping = 2;
    engine::Camera* _camera = nullptr;
    engine::Transform* dragObj = nullptr;
    float RightLimit = 0;
    float LeftLimit = 0;
    float initx = 0;
    float offset = 0;
    bool onpress = false;
    ButtonAnims* _FadeAnimation = nullptr;
    const engine::FocusNavigator* focus = nullptr;

    void start() override;
    void update() override;
    void lateUpdate() override;

    void ChangeCameraToSelected(float xPos, float yPos);
    void ChangeCameraToNormalMode();
    void FadeFromLoading();
    void FadeToLoading();

private:
    void Drag();
    void MoveDragHandle();
    float FocusPull(float handleX, float dt) const;

    // How far this frame moves the drag handle, in halves of a unit.
    float push_ = 0;
};

}  // namespace railhop
