/*
 * Works out a position and a target for the current view and moves the camera there, at once in
 * cut() or by easing in lateUpdate(). Changing the view always cuts, so easing only follows
 * movement within a view.
 */
#include "content/showroom/showroom_camera.h"

#include <cmath>

#include "content/showroom/showroom_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace railhop::content {

void ShowroomCamera::next() {
    // Wraps from the last view to the first: Orbit is 3, and (3 + 1) % 4 is 0, Overview. A new
    // view needs kViewCount raised as well.
    view_ = static_cast<View>((static_cast<int>(view_) + 1) % kViewCount);
    cut();
}

void ShowroomCamera::cut() {
    engine::Vec3 position{0}, target{0};
    pose(position, target);
    transform().setPosition(position);
    transform().lookAt(target);
}

void ShowroomCamera::pose(engine::Vec3& position, engine::Vec3& target) const {
    // Without a train every view falls back to the overview, which also keeps the code below from
    // following a null pointer.
    if (view_ == View::Overview || !train) {
        position = overviewPosition;
        target = overviewTarget;
        return;
    }
    const TrackLoop& loop = train->loop;
    const engine::Vec3 at = loop.point(train->distance) + engine::Vec3(0, TrackLoop::kRailTop, 0);
    const engine::Vec3 ahead = loop.tangent(train->distance) * static_cast<float>(train->direction);
    // A quarter turn on the ground: heading (0, 0, 1) gives (1, 0, 0). Since ahead carries the
    // direction, reversing swaps the side.
    const engine::Vec3 side{ahead.z, 0, -ahead.x};  // the right of the way the train goes
    switch (view_) {
        case View::Chase: {
            // Behind the last coach and above it, looking along the train.
            const float back = train->distance - static_cast<float>(train->direction) * 52.0f;
            position = loop.point(back) + engine::Vec3(0, 10, 0);
            target = at + ahead * 6.0f + engine::Vec3(0, 1.5f, 0);
            break;
        }
        case View::Side:
            position = at + side * 14.0f + engine::Vec3(0, 3, 0) - ahead * 8.0f;
            target = at - ahead * 8.0f + engine::Vec3(0, 2, 0);
            break;
        case View::Orbit:
        case View::Overview: {
            const float r = loop.straight() + loop.radius() * 2;
            position = {r * std::sin(orbit_), 55, r * std::cos(orbit_)};
            target = {0, 0, 0};
            break;
        }
    }
}

void ShowroomCamera::lateUpdate() {
    // The angle advances in every view, at 0.08 radians a second, or about 79 seconds a circle.
    orbit_ += runtime().time().unscaledDeltaTime * 0.08f;
    if (view_ == View::Overview) return;
    engine::Vec3 position{0}, target{0};
    pose(position, target);
    // Ease in real time, so the views keep moving while the game is paused.
    const float k = 1 - std::exp(-runtime().time().unscaledDeltaTime * 4);
    // At 60 frames a second k is about 0.064. The exponential keeps the pace much the same at
    // other frame rates.
    transform().setPosition(glm::mix(transform().position(), position, k));
    const engine::Quat want = engine::math::lookRotation(target - transform().position());
    transform().setRotation(glm::slerp(transform().rotation(), want, k));
}

}  // namespace railhop::content
