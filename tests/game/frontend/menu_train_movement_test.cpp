/*
 * Puts the title screen's train on a straight track under real physics and checks how it pulls
 * away, holds its speed cap and stands still when it should. MenuTrain builds a runtime, track and
 * train of its own, so several can run side by side in one test. The tests only advance frames and
 * read the vehicle's speed; the push comes from MenuTrainMovement acting on the wheel bodies.
 */
#include "game/frontend/menu_train_movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/shared_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "game/train/train_movement_script.h"

namespace railhop {
namespace {

using engine::Vec3;

// A locomotive on two wheel bodies on a long straight, weighted and driven
// as the title screen's first train is.
struct MenuTrain {
    static constexpr float kWheelRadius = 0.6f;
    static constexpr int kTorque = 225000;

    explicit MenuTrain(float speedCap) {
        // 30 pieces of 100 laid end to end give 3000 units of track, with the train starting at
        // 20.
        for (int i = 0; i < 30; ++i) {
            engine::GameObject& rail = rt.createObject("Rail" + std::to_string(i));
            rail.transform().setPosition({0, 0, 100.0f * static_cast<float>(i)});
            rail.addComponent<engine::RailSegment>(engine::RailShape::straight(100));
        }
        engine::GameObject& root = rt.createObject("Train");
        root.transform().setPosition({0, 0, 20});
        engine::GameObject& loco = rt.createObject("Engine", &root.transform());
        loco.transform().setLocalPosition({0, 2, 0});
        auto& body = loco.addComponent<engine::RigidBody>();
        body.mass = 18000;
        body.drag = 0.02f;
        body.rollingResistance = 0.004f;
        drive = &root.addComponent<MenuTrainMovement>();
        // The wheel at +5 is pushed first and so becomes front() of the drive's list, the one that
        // a later test takes away. Each stands one radius above the track's height of 0.
        for (float z : {5.0f, -5.0f}) {
            engine::GameObject& w = rt.createObject("Wheel", &root.transform());
            w.transform().setLocalPosition({0, kWheelRadius, z});
            auto& wheel = w.addComponent<engine::RigidBody>();
            wheel.mass = 5000;
            wheel.drag = 0.1f;
            wheel.maxAngularVelocity = 50;
            w.addComponent<engine::SphereCollider>(kWheelRadius);
            drive->_WheelRigidBodys.push_back(&wheel);
        }
        vehicle = &root.addComponent<engine::RailVehicle>();
        drive->_iConstantForMoveVelocity = kTorque;
        drive->currentMaxSpeed = speedCap;
    }

    // The vehicle's speed converted by the train's own SpeedUnits, the scale in which the tests
    // compare it with currentMaxSpeed.
    float units() const { return TrainMovementScript::SpeedUnits(vehicle->speed()); }

    engine::Runtime rt;
    // Initialised from rt, so it has to stay below it.
    engine::PhysicsWorld& physics = rt.addSystem<engine::PhysicsWorld>();
    MenuTrainMovement* drive = nullptr;
    engine::RailVehicle* vehicle = nullptr;
};

class MenuTrainMovementTest : public ::testing::Test {
protected:
    MenuTrainMovementTest() { engine::resetSharedState(); }
    ~MenuTrainMovementTest() override { engine::resetSharedState(); }
};

TEST_F(MenuTrainMovementTest, EasesOffTheMarkThenRunsAtItsSpeedCap) {
    MenuTrain train(15);
    float highest = 0;
    // -1 stands for not reached yet; if the cap is never reached, it stays and fails the check for
    // more than 3 seconds.
    float reachedAt = -1;
    // 60 * 90 frames are 90 seconds, long enough to pull away and then hold the speed for a good
    // while.
    for (int frame = 1; frame <= 60 * 90; ++frame) {
        train.rt.frame(1 / 60.f);
        highest = std::max(highest, train.units());
        if (reachedAt < 0 && train.units() >= 15) reachedAt = static_cast<float>(frame) / 60;
        if (frame == 60) {
            EXPECT_LT(train.units(), 2) << "the drive takes a few seconds to pull";
        }
    }
    EXPECT_GT(reachedAt, 3);
    EXPECT_LT(reachedAt, 40);
    EXPECT_LE(highest, 16) << "no push once the cap is reached";
    EXPECT_GE(train.units(), 14) << "and it keeps to it";
    EXPECT_GT(train.vehicle->speed(), 0) << "forwards";
}

TEST_F(MenuTrainMovementTest, PullsTheSameAtAnyFrameRate) {
    const auto after = [](float frame) {
        // A cap of 1000 stays out of reach, so the result depends on the pull alone.
        MenuTrain train(1000);
        // The same 10 seconds each time: 300 frames at 30 per second, 600 at 60 and 1440 at 144.
        for (int i = static_cast<int>(10 / frame + 0.5f); i > 0; --i) train.rt.frame(frame);
        return train.vehicle->speed();
    };
    const float at60 = after(1 / 60.f);
    // Without this, a train that never moved would pass the comparisons below, as 0 is near 0.
    EXPECT_GT(at60, 1);
    EXPECT_NEAR(after(1 / 30.f), at60, at60 * 0.02f);
    EXPECT_NEAR(after(1 / 144.f), at60, at60 * 0.02f);
}

TEST_F(MenuTrainMovementTest, WaitsWhileSwitchedOffAndWithoutItsFirstWheel) {
    MenuTrain off(15);
    off.drive->setEnabled(false);
    MenuTrain headless(15);
    // The second wheel is still there, but it must not pull on its own.
    headless.drive->_WheelRigidBodys.front() = nullptr;
    for (int i = 0; i < 600; ++i) {
        off.rt.frame(1 / 60.f);
        headless.rt.frame(1 / 60.f);
    }
    // Compared exactly: in 10 seconds without a push the train must not even creep.
    EXPECT_EQ(off.vehicle->speed(), 0);
    EXPECT_EQ(headless.vehicle->speed(), 0);
}

}  // namespace
}  // namespace railhop
