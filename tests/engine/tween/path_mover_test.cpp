/*
 * Drives a PathMover on one object through whole runtime frames and checks where the object stands
 * after a given time. A test sets the path and the timing first, then calls startMove, and from
 * there the frames alone move the object. Expected positions follow from route length, speed or
 * duration, and easing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/tween/path_mover.h"
#include "tests/expect_near.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

class PathMoverTest : public ::testing::Test {
protected:
    void run(float seconds) {
        // Rounded, because a float quotient such as 0.5 / 0.02 may fall just under 25 and
        // truncation would drop a frame.
        for (long i = std::lround(seconds / kStep); i > 0; --i) rt.frame(kStep);
    }
    PathMover& mover(std::vector<Vec3> path) {
        PathMover& m = car.addComponent<PathMover>();
        m.path = std::move(path);
        return m;
    }

    // Must stay above car, which is created from it.
    Runtime rt;
    GameObject& car = rt.createObject("Car");
};

TEST_F(PathMoverTest, WaitsForStartThenRunsTheRouteAtAnEvenPaceAndStopsAtTheEnd) {
    // Legs of 10 m and 30 m from the start point, at 10 m/s: 4 s in all.
    PathMover& m = mover({{10, 0, 0}, {10, 0, 30}});
    m.speed = 10;
    run(1);
    expectNear(car.transform().position(), {0, 0, 0});
    EXPECT_FALSE(m.isMoving());

    m.startMove();
    // The route is 10 + 30 = 40 m long, the first leg counted from where the object stands, and 40
    // / 10 = 4 s.
    EXPECT_NEAR(m.runSeconds(), 4, 1e-5f);
    run(0.5f);
    expectNear(car.transform().position(), {5, 0, 0});
    // 2 s in all, so 20 m: the first leg's 10 and 10 along the second.
    run(1.5f);
    expectNear(car.transform().position(), {10, 0, 10});
    // Ends at 4.5 s, half a second past the route's end, to show that the object stays on the last
    // point.
    run(2.5f);
    expectNear(car.transform().position(), {10, 0, 30}, 1e-5f);
    EXPECT_FALSE(m.isMoving());
}

TEST_F(PathMoverTest, RouteStartsWhereTheObjectStandsAndHonoursDelayAndEasing) {
    car.transform().setPosition({0, 0, 10});
    PathMover& m = mover({{0, 0, 20}});
    m.duration = 2;
    m.delay = 1;
    m.ease = Ease::EaseInQuad;
    m.startMove();
    run(1);
    expectNear(car.transform().position(), {0, 0, 10});
    run(1);  // half the run: eased to a quarter of the way
    // 0.5 squared is 0.25, and 10 + 0.25 * 10 = 12.5.
    expectNear(car.transform().position(), {0, 0, 12.5f});
}

TEST_F(PathMoverTest, PingPongComesBackFacingTheWayItMoves) {
    PathMover& m = mover({{0, 0, 10}});
    m.duration = 1;
    m.loop = Loop::PingPong;
    m.orientToPath = true;
    m.startMove();
    run(0.5f);
    expectNear(car.transform().forward(), {0, 0, 1});
    // 1.5 s in all: half way back, so the facing has turned round.
    run(1.0f);
    expectNear(car.transform().position(), {0, 0, 5});
    expectNear(car.transform().forward(), {0, 0, -1});
    run(0.5f);
    expectNear(car.transform().position(), {0, 0, 0});
    EXPECT_TRUE(m.isMoving());
}

TEST_F(PathMoverTest, StandsStillWhileTheGameIsPausedAndWithoutAPath) {
    PathMover& m = mover({{0, 0, 10}});
    m.duration = 1;
    m.startMove();
    run(0.5f);
    rt.time().timeScale = 0;
    // Frames still run here, but they advance no game time.
    run(2);
    expectNear(car.transform().position(), {0, 0, 5});

    GameObject& parked = rt.createObject("Parked");
    PathMover& none = parked.addComponent<PathMover>();
    none.startMove();
    EXPECT_FALSE(none.isMoving());
}

}  // namespace
}  // namespace engine
