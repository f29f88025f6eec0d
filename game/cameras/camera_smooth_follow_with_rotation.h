#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/shared_state.h"
#include "engine/input/touch.h"
#include "game/core/enums.h"

namespace engine {
class Input;
class Transform;
}  // namespace engine

namespace railhop {

class DrivingSession;

// The gameplay camera: a short tour over the shots "Pos1".."PosN" while the
// game state is InitialDelay, then it follows the train in the view that
// GlobalVariables::mCameraMode selects. The gameplay manager picks the mode
// and calls SetTargetForCameraToFollow or SetCameraToStatic; this does the
// geometry.
class CameraSmoothFollowWithRotation : public engine::Behaviour {
public:
    static inline CameraSmoothFollowWithRotation* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;

    // Layers 8 to 11 (scenery) are not drawn beyond this.
    static constexpr float kSceneryCullDistance = 200;
    static constexpr float kPressureInputDelay = 7;
    static constexpr float kAnchorSearchDelay = 0.1f;
    // Degrees a second that the crash view circles the wreck.
    static constexpr float kCrashCircleSpeed = 15;

    // The level being played: told when the tour ends, asked for the platform side. Set by the scene.
    DrivingSession* _session = nullptr;
    std::vector<engine::Transform*> _arrInitialViewList;
    engine::Transform* _tDriverView = nullptr;
    engine::Transform* _tFreeHandView = nullptr;
    engine::Transform* _tLevelFailedView = nullptr;
    engine::Transform* _tBridgeView1 = nullptr;
    engine::Transform* _tTrainFullView = nullptr;
    engine::Transform* target = nullptr;
    float distance = 10;
    float height = 3.5f;
    engine::Vec3 rotationOffSet{0, 10, 0};
    float rotationDamping = 3;
    float heightDamping = 2;
    float XTouchSwipeLowerLimit = 0;
    float XTouchSwipeHighrLimit = 0;
    float YTouchSwipeLowerLimit = 0;
    float YTouchSwipeHigherLimit = 0;
    int totalInitalViews = 3;
    engine::TouchPhase _touchPhaseInScreen = engine::TouchPhase::Ended;
    bool _bIsTouch = false;
    engine::Vec3 _touchPosInScreen{0};
    float mf_TimerForCameraChange = 0;
    float mf_TargetTimerForCameraChange = 1;
    int _icurrentInitialCamera = 0;
    bool isSingleTouch = false;
    engine::Vec3 mv_InitialPos{0};
    float xDiff = 0;
    float yDiff = 0;
    float xOffset = 0;
    float yOffset = 0;
    float mf_FreeHandResponse = 0.1f;
    engine::Vec3 _startTouchPoint{0};
    engine::Vec3 _currentTouchPoint{0};
    float limitOnDirection = 20;

    // Applies the set-up of the current GlobalVariables::mCameraMode.
    void SetTargetForCameraToFollow();
    // A static-camera zone: BridgeView_1 when the zone has a camera point,
    // DriverView otherwise. The transform itself is not used.
    void SetCameraToStatic(engine::Transform* transform, e_CAMERA_MODE mode);

    ~CameraSmoothFollowWithRotation() override;
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void SetPressureInputEnabled(bool enabled);
    void EnablePressureInput();
    void FindAnchors();
    void PlayOpeningTour();
    void TrackTouch(const engine::Input& input);
    void OrbitDrag(const engine::Input& input);
    void CabDrag();
    void FollowUpdate();
    bool InsideSwipeArea(engine::Vec2 p, bool edgesIncluded) const;
    const engine::Input* input() const;
};

}  // namespace railhop
