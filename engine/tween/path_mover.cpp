/*
 * Carries an object along a route measured once, at the start. startMove() copies the points and
 * their running distances, so later edits to path wait for the next start; update() turns game
 * time into a fraction of the run, and place() turns that into a position. Loop, ease and delay
 * are read live.
 */
#include "engine/tween/path_mover.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

void PathMover::startMove() {
    route_.clear();
    distances_.clear();
    moving_ = false;
    // An empty path also stops a run already under way.
    if (path.empty()) return;
    route_.push_back(transform().position());
    route_.insert(route_.end(), path.begin(), path.end());
    distances_.push_back(0);
    for (size_t i = 1; i < route_.size(); ++i) {
        distances_.push_back(distances_.back() + glm::distance(route_[i - 1], route_[i]));
    }
    runTime_ = runSeconds();
    elapsed_ = 0;
    waited_ = 0;
    forward_ = true;
    moving_ = true;
}

float PathMover::runSeconds() const {
    // With a speed of 2, legs of 3 and 4 metres take 3.5 seconds.
    if (speed <= 0) return std::max(0.0f, duration);
    float length = 0;
    Vec3 from = transform().position();
    for (const Vec3& p : path) {
        length += glm::distance(from, p);
        from = p;
    }
    return length / speed;
}

void PathMover::update() {
    if (!moving_) return;
    float dt = runtime().time().deltaTime;
    if (waited_ < delay) {
        // Only the wait is taken from the frame; what is left of dt already moves the object.
        const float wait = std::min(dt, delay - waited_);
        waited_ += wait;
        dt -= wait;
        if (waited_ < delay) return;
    }
    elapsed_ += dt;
    while (true) {
        const bool passDone = runTime_ <= 0 || elapsed_ >= runTime_;
        if (!passDone) break;
        if (loop == Loop::None) {
            place(forward_ ? 1.0f : 0.0f);
            moving_ = false;
            return;
        }
        // Taking away a run time of 0 would never end this loop.
        if (runTime_ <= 0) {
            place(1);
            return;
        }
        // The remainder carries over: 2.3 seconds of a 1-second run leave 0.3 in the third pass.
        elapsed_ -= runTime_;
        if (loop == Loop::PingPong) forward_ = !forward_;
    }
    const float t = elapsed_ / runTime_;
    place(forward_ ? t : 1 - t);
}

// Needs a route of at least two points, which startMove() ensures before it sets moving_.
void PathMover::place(float fraction) {
    const float total = distances_.back();
    const float along = engine::ease(ease, fraction) * total;
    // The leg that holds that distance; an eased overshoot stays on the first or last leg.
    size_t leg = 1;
    while (leg + 1 < route_.size() && distances_[leg] < along) ++leg;
    const float legLength = distances_[leg] - distances_[leg - 1];
    // With distances 0, 3, 5 and along = 4, leg 2 is half done. A leg without length counts as
    // done, which avoids dividing by 0.
    const float into = legLength > 0 ? (along - distances_[leg - 1]) / legLength : 1.0f;
    const Vec3 direction = route_[leg] - route_[leg - 1];
    transform().setPosition(route_[leg - 1] + direction * into);
    if (orientToPath && glm::length(direction) > 1e-6f) {
        const bool reversed = loop == Loop::PingPong && !forward_;
        transform().setRotation(math::lookRotation(reversed ? -direction : direction));
    }
}

}  // namespace engine
