#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Input;
class Transform;
}  // namespace engine

namespace railhop {

class ButtonAnims;

// The train selection's camera: eases to the shown train's seat (its
// anchor) and turns to look at its engine; once it is there a finger can
// nudge the seat a little sideways and up or down. Fades the page in when
// it opens and out when the player leaves with Play.
class TrainSelectionCamera : public engine::Behaviour {
public:
    static constexpr float kNudgeSide = 2;      // metres either way of the seat
    static constexpr float kNudgeUp = 3;        // metres above the seat
    static constexpr float kPixelsPerMetre = 50;
    static constexpr float kFallbackDamping = 2;

    engine::Transform* _StaticPos = nullptr;
    float fHeightDamping = 3;
    float rotationDamping = 0;
    engine::Transform* _Target = nullptr;  // the seat
    engine::Transform* target = nullptr;   // what it looks at
    float xLowerLimit = 0;
    float xHigherLimit = 0;
    float yLowerLimit = 0;
    float yHigherLimit = 0;
    engine::Vec3 _targetStartPos{0};
    engine::Vec2 _startTouchPoint{0};
    engine::Vec2 _currentTouchPoint{0};
    bool _bIsTouch = false;
    // Where a nudge may begin, in screen pixels: the screen less its outer
    // eighths across and tenths up and down.
    float xTouchLowerPos = 0;
    float xTouchHigherPos = 0;
    float yTouchLowerPos = 0;
    float yTouchHigherPos = 0;
    ButtonAnims* _FadeAnimation = nullptr;

    void ChangeTrainCamera(engine::Transform* _target, engine::Transform* _trainEngineTarget);
    void FadeToLoading();
    void FadeFromLoading();

    void start() override;
    void update() override;

private:
    void SetTouchRegion(engine::Vec2 screen);
    void FollowTouch(const engine::Input& input);
    void Nudge();

    engine::Vec2 screen_{0};
    int touchId_ = 0;
};

}  // namespace railhop
