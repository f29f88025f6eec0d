/*
 * Drives whole trains along laid track and checks speed, pose and rail state against hand-worked
 * mechanics: wheel torque, drag, rolling resistance, gravity, curves and the end of the line. A
 * test lays track and a train through PhysicsFixture, sets speed or body properties, steps time
 * with run() and reads the outcome from the RailVehicle and its bodies. Torque is added before
 * each step through run()'s callback. The last test plays one long scripted run twice and compares
 * the two results with no tolerance.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

TEST(ConsistTest, TorqueAcceleratesUpToTheWheelSpinLimit) {
    PhysicsFixture f;
    f.straightLine(400);
    TrainSpec spec;
    spec.maxAngularVelocity = 20;  // x 0.5 m wheels: 10 m/s
    const Train t = f.train({0, 0, 12}, spec);
    const float torque = 1000;
    // Two cars and two wheels weigh 2 x 1100 = 2200 kg. Both wheels get the torque, so the push is
    // 2 x 1000 / 0.5 = 4000 N and one second gives about 1.82 m/s, well below the limit.
    const float mass = 2 * (spec.carMass + spec.wheelMass);
    const float force = 2 * torque / spec.wheelRadius;

    f.run(1, [&] { t.drive(torque); });
    EXPECT_NEAR(t.vehicle->speed(), force / mass * 1, 1e-3f);

    float fastest = 0;
    // Gaining 1.82 m/s a second, the train meets the limit after about 5.5 s and holds it for the
    // rest. The callback reads the velocity before its step runs, so fastest misses the last step;
    // the check on the final speed covers that one.
    f.run(10, [&] {
        t.drive(torque);
        fastest = std::max(fastest, glm::length(t.wheels[0]->velocity()));
    });
    EXPECT_LE(fastest, 10 + 1e-4f);
    EXPECT_NEAR(t.vehicle->speed(), 10, 1e-4f);
}

TEST(ConsistTest, AWheelPushesAlongItsOwnFacing) {
    PhysicsFixture f;
    f.straightLine(200);
    const Train t = f.train({0, 0, 12});
    t.wheels[1]->transform().setEulerAngles({0, 180, 0});  // the rear wheel faces backwards
    f.run(1, [&] { t.drive(1000); });
    EXPECT_NEAR(t.vehicle->speed(), 0, 1e-5f);  // the two pushes cancel
    // Now the rear wheel pushes alone, and backwards: -1000 / 0.5 = -2000 N on 2200 kg, or about
    // -0.91 m/s after a second.
    f.run(1, [&] { t.wheels[1]->addRelativeTorque({1000, 0, 0}); });
    EXPECT_NEAR(t.vehicle->speed(), -1000 / 0.5f / 2200, 1e-3f);
}

TEST(ConsistTest, DragSlowsTheConsist) {
    struct Case {
        float drag;
        float after3s;
        float tolerance;
    };
    // A tolerance of 0 demands exactly 10: without drag the speed may not drift by even a rounding
    // error.
    for (const Case c : {Case{0, 10, 0}, Case{10, 0, 1e-3f}}) {
        SCOPED_TRACE(c.drag);
        PhysicsFixture f;
        f.straightLine(200);
        const Train t = f.train({0, 0, 12});
        for (RigidBody* b : t.bodies()) b->drag = c.drag;
        t.vehicle->setSpeed(10);
        f.run(3);
        EXPECT_NEAR(t.vehicle->speed(), c.after3s, c.tolerance);
    }
}

// Rolling resistance slows evenly to a standstill, whichever way the consist
// rolls, and holds it there against a push smaller than itself.
TEST(ConsistTest, RollingResistanceBringsACoastingConsistToRestAndHoldsIt) {
    for (const float start : {3.0f, -3.0f}) {
        SCOPED_TRACE(start);
        PhysicsFixture f;
        f.straightLine(400);
        // Starts halfway along the line, since the train coasts about 46 m, forwards or backwards.
        const Train t = f.train({0, 0, 200});
        for (RigidBody* b : t.bodies()) b->rollingResistance = 0.01f;  // about 0.1 m/s a second
        t.vehicle->setSpeed(start);
        f.run(1);
        EXPECT_NEAR(std::abs(t.vehicle->speed()), 3 - 0.0981f, 1e-3f);
        // Losing 0.0981 m/s a second, 3 m/s is gone after 30.6 s. The 31 s run so far leaves 0.4 s
        // in which a creep or a swing past zero would show.
        f.run(30);
        EXPECT_EQ(t.vehicle->speed(), 0) << "at rest, not creeping";

        const float mass = 2 * (TrainSpec{}.carMass + TrainSpec{}.wheelMass);
        const float holding = 0.01f * mass * 9.81f * TrainSpec{}.wheelRadius;  // torque that just matches it
        // drive() gives this torque to each of the two wheels, so 0.4 adds up to 0.8 of the
        // holding torque of about 108 N m, and the 2 below to four times it.
        f.run(1, [&] { t.drive(0.4f * holding); });
        EXPECT_EQ(t.vehicle->speed(), 0) << "a push too small to overcome it";
        f.run(1, [&] { t.drive(2 * holding); });
        EXPECT_GT(t.vehicle->speed(), 0);
    }
}

TEST(ConsistTest, GravityPullsAlongTheSlope) {
    PhysicsFixture f;
    RailSegment& hill = f.rail("Hill", RailShape::straight(200, 5), {0, 0, 0});
    const Train t = f.train(hill.pointAt(100));
    // train() sets the root level, so it is tilted to the slope here, before the first step.
    t.root->transform().setRotation(hill.rotationAt(100));
    f.run(2);
    // The track climbs along +Z, so the train rolls back with a negative speed: 9.81 x sin 5° x 2
    // s is about 1.71 m/s.
    EXPECT_NEAR(t.vehicle->speed(), -9.81f * std::sin(glm::radians(5.0f)) * 2, 1e-3f);
    EXPECT_LT(t.cars[0]->velocity().y, 0);
}

TEST(ConsistTest, BodiesMoveAlongTheTrackAndWheelsRoll) {
    PhysicsFixture f;
    f.rail("Straight", RailShape::straight(30), {0, 0, 0});
    f.rail("Curve", RailShape::arc(40, 90), {0, 0, 30});
    const Train t = f.train({0, 0, 12});
    t.vehicle->setSpeed(2);
    f.run(1);

    // 2 m rolled on a 0.5 m wheel: 4 radians about its X axis.
    const RigidBody& wheel = *t.wheels[0];
    const Quat rolled = math::angleAxis(glm::degrees(4.0f), math::kRight);
    const Vec3 up = wheel.transform().rotation() * math::kUp;
    EXPECT_NEAR(glm::distance(up, rolled * math::kUp), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(wheel.transform().position(), Vec3(0, 0.5f, 14)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(wheel.velocity(), Vec3(0, 0, 2)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(wheel.angularVelocity(), Vec3(4, 0, 0)), 0, 1e-5f);

    // On the curve every body faces and moves along the track under it.
    t.vehicle->setSpeed(10);
    // Another 30 m puts the engine at 44 m and the rear car at 36 m, 6 m into a curve of radius 40
    // m. There the track has turned 0.15 rad, so along.x is about 0.149, above the 0.1 asked for
    // below.
    f.run(3);
    for (RigidBody* b : t.bodies()) {
        const Vec3 facing = b->transform().rotation() * math::kForward;
        const Vec3 along = b->velocity() / 10.0f;
        // A wheel's forward axis pitches as it rolls, so its level part alone is compared. That
        // works because the 32 m rolled in all make 64 rad, ten turns and 1.17 rad: less than a
        // quarter turn, so the axis still points ahead. Another distance could leave it pointing
        // back.
        EXPECT_NEAR(glm::distance(glm::normalize(Vec3(facing.x, 0, facing.z)), along), 0, 1e-3f);
        EXPECT_GT(along.x, 0.1f) << b->gameObject().name();
    }
}

TEST(ConsistTest, RunningOffTheEndDerailsIntoFreeBodies) {
    PhysicsFixture f;
    f.rail("Last", RailShape::straight(30), {0, 0, 0});
    const Train t = f.train({0, 0, 12});
    t.vehicle->setSpeed(10);
    f.run(1.5f);
    ASSERT_TRUE(t.vehicle->isOnRails());
    // The engine goes from 27 m to where the 32 m mark would be, so it has been off the track for
    // about 0.2 s when checked.
    f.run(0.5f);  // the engine passes the end at 30 m
    EXPECT_FALSE(t.vehicle->isOnRails());
    for (RigidBody* b : t.bodies()) EXPECT_FALSE(b->isOnRails());

    const Vec3 before = t.cars[0]->transform().position();
    f.run(0.5f);
    const Vec3 after = t.cars[0]->transform().position();
    EXPECT_GT(after.z - before.z, 4);  // still going at about 10 m/s
    EXPECT_LT(after.y, before.y - 0.5f);
}

// A drive over a switch that is thrown on the way, past triggers, into an
// obstacle that is knocked loose: everything the run leaves behind.
std::vector<float> scriptedDrive() {
    struct Knocker : Behaviour, PhysicsEvents {
        void onCollisionEnter(const Collision& c) override {
            // The obstacle starts without a body and gets one at the first contact. The
            // getComponent check keeps a later contact from adding a second.
            if (c.gameObject().name() == "Obstacle" && !c.gameObject().getComponent<RigidBody>()) {
                c.gameObject().addComponent<RigidBody>().mass = 500;
            }
        }
    };
    PhysicsFixture f;
    f.rail("Approach", RailShape::straight(40), {0, 0, 0});
    RailSegment& straight = f.rail("Straight", RailShape::straight(80), {0, 0, 40});
    RailSegment& curve = f.rail("Curve", RailShape::arc(80, 40), {0, 0, 40});
    curve.gameObject().getComponent<Collider>()->setEnabled(false);
    for (int i = 0; i < 5; ++i) f.box("Trigger" + std::to_string(i), {0, 1, 20.0f + 9 * i}, {4, 4, 1}, true);
    f.box("Obstacle", curve.pointAt(50) + Vec3(0, 1.5f, 0), {2, 3, 2});
    f.box("Ground", {0, -1.05f, 60}, {200, 2, 200});
    // Three cars weigh 3300 kg and are pushed with 3 x 400 / 0.5 = 2400 N, about 0.73 m/s a
    // second. The engine passes the switch at z = 40 after some 7.4 s and meets the obstacle after
    // some 13.5 s, shortly before the 14 s run ends; a weaker push or a shorter run would miss it.
    const Train t = f.train({0, 0, 20}, TrainSpec{3});
    t.cars[0]->gameObject().addComponent<Knocker>();

    int frame = 0;
    f.run(14, [&] {
        // The switch is thrown before the 100th step, while the engine is still on the approach,
        // so the train takes the curve where the obstacle stands.
        if (++frame == 100) {
            straight.gameObject().getComponent<Collider>()->setEnabled(false);
            curve.gameObject().getComponent<Collider>()->setEnabled(true);
        }
        t.drive(400);
    });
    std::vector<float> state{t.vehicle->speed()};
    for (GameObject* o : {&t.root->transform().find("Engine")->gameObject(), f.runtime.find("Obstacle")}) {
        // The obstacle adds its ten numbers only if it was given a body, which is how the caller
        // can tell that it was hit.
        for (RigidBody* b : o->getComponentsInChildren<RigidBody>()) {
            const Vec3 p = b->transform().position();
            const Quat q = b->transform().rotation();
            const Vec3 v = b->velocity();
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
        }
    }
    for (RigidBody* b : t.bodies()) {
        const Vec3 p = b->transform().position();
        state.insert(state.end(), {p.x, p.y, p.z});
    }
    return state;
}

TEST(ConsistTest, TheSameDriveGivesTheSameRun) {
    const std::vector<float> first = scriptedDrive();
    const std::vector<float> second = scriptedDrive();
    EXPECT_EQ(first, second);
    // The obstacle was hit and knocked loose: its body is in the state.
    EXPECT_GT(first.size(), 1 + 10 + 3 * 6u);
}

}  // namespace
}  // namespace engine::test
