#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/shared_state.h"
#include "game/core/enums.h"

namespace engine {
class Camera;
class Input;
class Transform;
}  // namespace engine

namespace railhop {

// A look-around camera: one finger orbits the target and tilts, two fingers
// zoom by the field of view; in DriverView and StationView it sits on its
// anchor. Its mode is set in the scene and nothing else changes it.
class CameraTouchMovementControl : public engine::Behaviour {
public:
    static inline CameraTouchMovementControl* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    static constexpr float kAnchorFieldOfView = 60;
    static constexpr float kKeyboardStep = 0.1f;  // metres per 60th of a second

    bool isSingleTouchEnabled = false;
    bool isMultiTouchEnabled = false;
    engine::Vec2 initialPos{0};
    float xDiff = 0;
    float yDiff = 0;
    float xOffset = 0;
    float yOffset = 0;
    engine::Vec3 eulerAngle{0};
    float response = 0.1f;
    float yMinLimit = 10;
    float yMaxLimit = 80;
    float fieldOfView = 60;
    float zoomMinimum = 25;
    float zoomMaximum = 75;
    float zoomResponse = 0.1f;
    float diffInMag = 0;
    float distance = 10;
    engine::Transform* _tFreeHandPos = nullptr;
    engine::Transform* _tDriverView = nullptr;
    engine::Transform* _tStationView = nullptr;
    engine::Transform* target = nullptr;
    float touchRightLimit = 0;
    float touchLeftLimit = 0;
    CAMERA_MODE eCAMERAMODE = CAMERA_MODE::FreeHand;

    void OnChangeCameraButtonClick();

    ~CameraTouchMovementControl() override;
    void start() override;
    void update() override;

private:
    void Orbit(const engine::Input& input);
    bool InBand(float x) const { return x > touchLeftLimit && x < touchRightLimit; }
    engine::Camera* camera() const;
};

}  // namespace railhop
