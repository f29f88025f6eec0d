#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace railhop::content {

class ShowroomDriver;

// Moves the showroom's main camera between its views: the overview of the
// station where the train stands, a chase view from behind and above the
// train, a view alongside it, and a slow circle high over the whole loop.
// Moving views ease after their target.
class ShowroomCamera : public engine::Behaviour {
public:
    enum class View { Overview, Chase, Side, Orbit };
    static constexpr int kViewCount = 4;

    const ShowroomDriver* train = nullptr;
    engine::Vec3 overviewPosition{0};
    engine::Vec3 overviewTarget{0};

    View view() const { return view_; }
    void next();
    // Jumps straight to the view's pose.
    void cut();

    void lateUpdate() override;

private:
    void pose(engine::Vec3& position, engine::Vec3& target) const;

    View view_ = View::Overview;
    float orbit_ = 0;
};

}  // namespace railhop::content
