#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"

namespace engine {

// Moves its object along a stored path of world points once told to start.
// The route runs from where the object stands at the start through every
// point in order; the eased fraction of the run is spread over the route by
// distance, so the object keeps an even pace along uneven legs. Follows game
// time: it stands still while the time scale is 0.
class PathMover : public Component {
public:
    std::vector<Vec3> path;
    float speed = 0;     // metres per second; when above 0 it sets the run's time from the route's length
    float duration = 1;  // seconds per run when no speed is given
    float delay = 0;     // seconds before the first run
    Ease ease = Ease::Linear;
    Loop loop = Loop::None;  // Loop restarts from the route's start, PingPong runs back
    bool orientToPath = false;

    // Starts (or restarts) the run from the object's current position. A path
    // without points leaves the object where it is.
    void startMove();
    bool isMoving() const { return moving_; }
    // Seconds of one run, from the route as it would start now.
    float runSeconds() const;

    void update() override;

private:
    void place(float fraction);

    std::vector<Vec3> route_;
    std::vector<float> distances_;  // from the route's start to each of its points
    float runTime_ = 0;
    float elapsed_ = 0;
    float waited_ = 0;
    bool forward_ = true;
    bool moving_ = false;
};

}  // namespace engine
