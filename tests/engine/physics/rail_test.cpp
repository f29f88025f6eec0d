/*
 * Checks where track segments lie in the world and how a train finds its way from one to the next.
 * The first tests compare the ends and directions of single segments with worked values. The
 * junction tests set one approach against three branches that begin at the same point, open a
 * branch by enabling its collider, and ask the RailVehicle which segment each body is on. The
 * distances matter: speeds and run times are chosen so that the cars stand on known sides of the
 * switch at z = 20.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/expect_near.h"

namespace engine::test {
namespace {

TEST(RailSegmentTest, GeometryInWorldSpace) {
    struct Case {
        const char* name;
        RailShape shape;
        Vec3 at;
        float yaw;
        Vec3 end;
        Vec3 endTangent;
    };
    const float s30 = 0.5f;
    const float c30 = std::sqrt(3.0f) / 2;
    // A segment starts along +Z, a positive angle bends right towards +X, and a yaw of 90 turns +Z
    // into +X. Thus a quarter turn of radius 10 ends at (10, 0, 10), and 10 m climbing at 30
    // degrees rises 5 m over about 8.66 m of ground.
    const Case cases[] = {
        {"straight", RailShape::straight(10), {0, 0, 0}, 0, {0, 0, 10}, {0, 0, 1}},
        {"arc right", RailShape::arc(10, 90), {0, 0, 0}, 0, {10, 0, 10}, {1, 0, 0}},
        {"arc left", RailShape::arc(10, -90), {0, 0, 0}, 0, {-10, 0, 10}, {-1, 0, 0}},
        {"climbing", RailShape::straight(10, 30), {0, 0, 0}, 0, {0, 5, 10 * c30}, {0, s30, c30}},
        {"placed and turned", RailShape::straight(10), {5, 1, 0}, 90, {15, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        RailSegment& s = f.rail("Rail", c.shape, c.at, c.yaw);
        expectNear(s.startPoint(), c.at);
        expectNear(s.endPoint(), c.end);
        expectNear(s.tangentAt(s.length()), c.endTangent);
        expectNear(s.rotationAt(s.length()) * math::kForward, c.endTangent);
        // The right-hand axis stays level, so track may climb or turn but does not bank.
        EXPECT_NEAR(glm::dot(s.rotationAt(s.length()) * math::kRight, math::kUp), 0, 1e-5f);
    }
    // Length is measured along the arc: a quarter of a circle of radius 10 is about 15.7 m, not
    // the straight distance between its ends.
    EXPECT_NEAR(RailShape::arc(10, 90).length, 10 * glm::half_pi<float>(), 1e-4f);
}

TEST(RailSegmentTest, TrackIsLaidWhereItStandsAtTheFirstStep) {
    // A builder that adds the track before it moves the object into place.
    PhysicsFixture f;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = f.runtime.createObject("Rail" + std::to_string(i));
        o.addComponent<RailSegment>(RailShape::straight(50));
        // The position changes after the segment was added. Had the segment fixed its place on
        // being added, both rails would lie at the origin and the train at x = 100 would have no
        // track.
        o.transform().setPosition({100, 0, 50.0f * static_cast<float>(i)});
    }
    const Train t = f.train({100, 0, 40});
    t.vehicle->setSpeed(10);
    // 40 m + 10 m/s x 2 s = 60 m, which is 10 m into Rail1, past the joint at 50.
    f.run(2);
    ASSERT_TRUE(t.vehicle->isOnRails());
    EXPECT_EQ(t.vehicle->segmentUnder(*t.cars[0])->gameObject().name(), "Rail1");
    EXPECT_NEAR(glm::distance(t.cars[0]->transform().position(), Vec3(100, 2, 60)), 0, 1e-3f);
}

// A 20 m approach to a switch at z = 20, then a straight branch and a branch
// curving right; a train of two cars starts on the approach.
struct JunctionFixture : PhysicsFixture {
    // The order of these members matters: each initialiser acts on the world as it runs, and the
    // train is placed once the track is there.
    RailSegment& approach = rail("Approach", RailShape::straight(20), {0, 0, 0});
    RailSegment& straight = rail("Straight", RailShape::straight(60), {0, 0, 20});
    RailSegment& curve = rail("Curve", RailShape::arc(60, 45), {0, 0, 20});
    RailSegment& crossing = rail("Crossing", RailShape::straight(60), {0, 0, 20}, 90);
    Train t = train({0, 0, 12});

    void open(RailSegment* branch) {
        // At most one branch is left open. A null pointer matches none of them, so it closes all
        // three.
        for (RailSegment* s : {&straight, &curve, &crossing}) {
            s->gameObject().getComponent<Collider>()->setEnabled(s == branch);
        }
    }
    void expectAllOn(const RailSegment& segment) {
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_TRUE(t.vehicle->isOnRails());
        for (RigidBody* b : t.bodies()) EXPECT_EQ(t.vehicle->segmentUnder(*b), &segment) << b->gameObject().name();
    }
};

TEST(JunctionTest, EveryBodyTakesTheOpenBranch) {
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curve open" : "straight open");
        JunctionFixture f;
        f.open(curved ? &f.curve : &f.straight);
        f.t.vehicle->setSpeed(10);
        f.run(3);  // the rear car, 8 m behind, is past the switch
        f.expectAllOn(curved ? f.curve : f.straight);
        // The rear car is at 34 m by now, 14 m into the curve of radius 60, which puts it about
        // 1.6 m to the right.
        const float x = f.t.cars.back()->transform().position().x;
        if (curved) {
            EXPECT_GT(x, 0.1f);
        } else {
            EXPECT_NEAR(x, 0, 1e-4f);
        }
    }
}

TEST(JunctionTest, NoOpenBranchThatLinesUpDerails) {
    // The crossing track starts at the switch but runs square to it.
    for (bool crossingOpen : {false, true}) {
        SCOPED_TRACE(crossingOpen ? "only the crossing open" : "nothing open");
        JunctionFixture f;
        f.open(crossingOpen ? &f.crossing : nullptr);
        f.t.vehicle->setSpeed(10);
        // The engine reaches the switch after 0.8 s, so 1 s is enough to run off.
        f.run(1);
        EXPECT_FALSE(f.t.vehicle->isOnRails());
        EXPECT_FALSE(f.t.cars.front()->isOnRails());
    }
}

TEST(JunctionTest, SwitchingUnderATrainKeepsItOnTheBranchItsFrontTook) {
    JunctionFixture f;
    f.open(&f.straight);
    f.t.vehicle->setSpeed(10);
    // The engine stands at 24 m and the rear car at 16 m, on either side of the switch, which is
    // the state this test needs before the switch is thrown.
    f.run(1.2f);  // the engine is past the switch, the rear car is not
    ASSERT_EQ(f.t.vehicle->segmentUnder(*f.t.cars.front()), &f.straight);
    ASSERT_EQ(f.t.vehicle->segmentUnder(*f.t.cars.back()), &f.approach);
    f.open(&f.curve);
    f.run(2.5f);
    f.expectAllOn(f.straight);

    // Backing out over the switch and forward again takes the branch now open.
    f.t.vehicle->setSpeed(-10);
    // The engine goes back from 49 m to 9 m and the rear car to 1 m, so the train clears the
    // switch yet stays on the approach, which starts at 0. Backing much further would derail it.
    f.run(4);
    EXPECT_EQ(f.t.vehicle->segmentUnder(*f.t.cars.front()), &f.approach);
    f.t.vehicle->setSpeed(10);
    // Both cars cross the switch again, to 39 m and 31 m, and this time meet the curve as the open
    // branch.
    f.run(3);
    f.expectAllOn(f.curve);
}

}  // namespace
}  // namespace engine::test
