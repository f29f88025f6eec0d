/*
 * Checks how the train's movement script measures speed, drives, brakes, is held and released, and
 * works its doors and lights. The tests set their inputs through session, DrivingDirection and
 * GlobalVariables. They then either step the drive once by hand through driveAt, which isolates
 * the effect of one torque, or let the fixture run for a time and read the outcome. A train has to
 * spend a frame getting onto the rails before a speed set on it means anything. Test speeds are in
 * metres per second, while the script's own reading is in the coarser units checked first.
 */
#include <algorithm>

#include "engine/render/light.h"
#include "tests/game/train/train_fixture.h"

namespace railhop::test {
namespace {

TEST(SpeedUnitsTest, SquaredWheelSpeedTruncatedThenDividedByFive) {
    struct Case {
        float metresPerSecond;
        float units;
    };
    // The cut to a whole number comes before an integer division: 2.2 squared is 4.84, cut to 4,
    // and 4 / 5 gives 0, while 4.6 gives 21.16, then 21, then 4.
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{2.2f, 0}, Case{3, 1}, Case{4.6f, 4}, Case{5.1f, 5}, Case{10, 20},
                         Case{14.4f, 41}, Case{30, 180}}) {
        SCOPED_TRACE(c.metresPerSecond);
        EXPECT_EQ(TrainMovementScript::SpeedUnits(c.metresPerSecond), c.units);
    }
}

class TrainMovementTest : public TrainFixture {
protected:
    TrainMovementTest() {
        straightLine(2000);
        t = train(20);
    }

    // Holds the train at `metresPerSecond`, runs one drive step as a fixed
    // step would, and returns the speed change that the step's torque makes
    // in the physics step after it.
    float driveAt(float metresPerSecond) {
        // The first physics step carries the new speed into the wheels, which is where the drive
        // measures it. The speed is sampled after fixedUpdate and before the second step, so the
        // difference holds only what that second step did.
        t.vehicle->setSpeed(metresPerSecond);
        physics.fixedStep(kFrame);
        t.movement->fixedUpdate();
        const float before = t.vehicle->speed();
        physics.fixedStep(kFrame);
        return t.vehicle->speed() - before;
    }
    // The speed change over one step from these torques on the wheel bodies,
    // pushed as hard as 1.2 frames of the drive's 60-frame tuning.
    float fromTorques(float total) const { return total * 60 * kFrame / kWheelRadius / t.totalMass() * kFrame; }

    TrainRig t;
};

TEST_F(TrainMovementTest, DriveStepFollowsTheThrottleDirectionAndBrakeRules) {
    struct Case {
        const char* name;
        int direction;
        bool reverseDone;
        bool brake;
        float throttle;
        float metresPerSecond;
        float expectedRate;    // the smoothing rate chosen
        float expectedTarget;  // the torque aimed for
        int pushSign;          // +1 forward torque, -1 backward, 0 none
    };
    const float C = 200000;
    // The speeds are picked for the unit reading they give: 4.6 reads 4, 5.1 reads 5, 12.3 reads
    // 30 and 14.4 reads 41, so the rows fall on both sides of 5 and 40. Once ReverseDone is set,
    // reverse pushes at 4 units but no longer at 5, while a train still rolling on is pushed back
    // even at 30.
    const Case cases[] = {
        {"crawling forward", 1, false, false, 1, 4.6f, 0.009f, C, 1},
        {"forward at 5", 1, false, false, 1, 5.1f, 0.001f, C, 1},
        {"forward above 40", 1, false, false, 1, 14.4f, 0.0001f, C, 1},
        {"throttle shut", 1, false, false, 0, 4.6f, 0.009f, 0, 0},
        {"at the top speed", 1, false, false, 0.4f, 14.4f, 0.0001f, 0.4f * C, 0},
        {"reverse while rolling on", -1, false, false, 1, 12.3f, 5, 0.5f * C, -1},
        {"reverse from rest", -1, true, false, 1, 4.6f, 10, 0.5f * C, -1},
        {"reverse at 5 from rest", -1, true, false, 1, 5.1f, 10, 0.5f * C, 0},
        {"no direction", 0, false, false, 1, 4.6f, 0.001f, 0, 0},
    };
    run(kFrame);  // onto the rails
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivingDirection::TrainDirection = c.direction;
        DrivingDirection::ReverseDone = c.reverseDone;
        session.mb_IsBreak = c.brake;
        session.f_DiffInSpeed = c.throttle;
        // The drive writes these fields, so without a reset one row's result would feed the next.
        // A start of 1000 differs from each target, which makes the easing visible.
        t.movement->_fTrainMoveVelocity = 1000;
        t.movement->dragSpeed = 0.001f;
        t.movement->fTrainMaximumTorque = 0;

        const float dv = driveAt(c.metresPerSecond);
        if (c.direction == 0) {
            EXPECT_EQ(t.movement->_fTrainMoveVelocity, 1000);
            EXPECT_NEAR(dv, 0, 1e-6f);
            continue;
        }
        EXPECT_FLOAT_EQ(t.movement->dragSpeed, c.expectedRate);
        EXPECT_FLOAT_EQ(t.movement->fTrainMaximumTorque, c.expectedTarget);
        // The smoothing advances once per wheel; each wheel gets the value of its turn.
        const float step = engine::math::easeShare(c.expectedRate, kFrame);
        // With a target of 0 the first wheel gets 1000 x (1 - step) and the second 1000 x (1 -
        // step) squared. The smoothing also advances in rows with a direction but no push.
        const float first = 1000 + (c.expectedTarget - 1000) * step;
        const float second = first + (c.expectedTarget - first) * step;
        EXPECT_NEAR(t.movement->_fTrainMoveVelocity, second, 1e-2f);
        // Both wheels push, so the total is the sum of the two values. Torque over wheel radius
        // gives the force, force over mass the acceleration, and one frame of that the speed
        // change.
        EXPECT_NEAR(dv, c.pushSign * fromTorques(first + second), 1e-5f);
    }
}

TEST_F(TrainMovementTest, BrakePushesBackWithMinusFiveWhateverTheDirection) {
    run(kFrame);
    session.f_DiffInSpeed = 1;
    session.mb_IsBreak = true;
    for (int direction : {1, -1}) {
        DrivingDirection::TrainDirection = direction;
        t.movement->_fTrainMoveVelocity = 1000;
        // Two wheels at -5 make -10. The value is set outright, not eased from 1000, and keeps its
        // sign when TrainDirection is -1.
        EXPECT_NEAR(driveAt(10), fromTorques(-10), 1e-6f);
        EXPECT_EQ(t.movement->_fTrainMoveVelocity, -5);
    }
}

TEST_F(TrainMovementTest, BelowWalkingPaceTheBrakesHoldTheTrainStill) {
    run(kFrame);
    session.mb_IsBreak = true;
    const auto rollAt = [&](float metresPerSecond) {
        t.vehicle->setSpeed(metresPerSecond);
        physics.fixedStep(kFrame);  // the wheels take up the speed
        run(kFrame);
    };
    // The limit lies between 0.45 and 0.6 m/s and applies to the size of the speed, so rolling
    // backwards at 0.6 is not caught either. The unit reading could not tell these speeds apart,
    // as it is 0 for them all.
    for (const float metresPerSecond : {0.6f, -0.6f}) {
        rollAt(metresPerSecond);
        EXPECT_NE(t.vehicle->speed(), 0) << "still above walking pace";
    }
    rollAt(0.45f);
    EXPECT_EQ(t.vehicle->speed(), 0);
    EXPECT_FALSE(t.movement->IsRolling());
    session.mb_IsBreak = false;
    run(1);
    EXPECT_EQ(t.vehicle->speed(), 0) << "let go, it stays";
}

TEST_F(TrainMovementTest, MeasuresTheFirstWheelWhicheverWayItRolls) {
    run(kFrame);
    session.f_DiffInSpeed = 0;
    GlobalVariables::mGameState = eGAME_STATE::Station;  // measured, not driven
    driveAt(-10);
    EXPECT_EQ(t.movement->m_fTrainSpeed, 20);
    EXPECT_NEAR(driveAt(3), 0, 1e-6f);
    EXPECT_EQ(t.movement->m_fTrainSpeed, 1);
}

TEST_F(TrainMovementTest, HeldDuringTheOpeningTourThenReleasedToDrive) {
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    run(kFrame);
    // Full throttle is asked for during the hold, so the zero speed and torque below come from the
    // hold and not from a missing command.
    session.f_DiffInSpeed = 1;
    run(2);
    EXPECT_TRUE(t.movement->ISKinematic);
    EXPECT_EQ(t.engineBody->constraints, engine::RigidBodyConstraints::None);
    EXPECT_EQ(t.movement->_fTrainMoveVelocity, 0);
    EXPECT_EQ(t.vehicle->speed(), 0);
    EXPECT_EQ(t.wheels[0]->drag, 50);

    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    run(3);
    EXPECT_FALSE(t.movement->ISKinematic);
    EXPECT_EQ(t.engineBody->constraints, engine::RigidBodyConstraints::FreezePositionY);
    EXPECT_EQ(t.wheels[0]->drag, 0);
    EXPECT_GT(t.vehicle->speed(), 1);

    // A station stop holds it again; a crash leaves the mode as it is.
    GlobalVariables::mGameState = eGAME_STATE::Station;
    run(kFrame);
    EXPECT_TRUE(t.movement->ISKinematic);
    GlobalVariables::mGameState = eGAME_STATE::Crash;
    run(kFrame);
    EXPECT_TRUE(t.movement->ISKinematic);
}

TEST_F(TrainMovementTest, ThrottleTorqueReachesItsShareOfTheTopSpeedAndHoldsThere) {
    t.movement->_fMaxSpeedOfTrain = 40;
    run(kFrame);
    session.f_DiffInSpeed = 0.5f;  // aims for 20 units, 10 m/s
    ASSERT_TRUE(runUntil(60, [&] { return t.movement->m_fTrainSpeed >= 20; }));
    // The train may coast a little past the target once the push ends. A reading of 21 still
    // allows a squared speed below 110, about 10.49 m/s. The extra five seconds would expose a
    // drive that kept accelerating.
    run(5);
    EXPECT_GE(t.movement->m_fTrainSpeed, 20);
    EXPECT_LE(t.movement->m_fTrainSpeed, 21);
    EXPECT_EQ(session.f_DiffInSpeed, 0.5f);
}

TEST_F(TrainMovementTest, BrakeDragBuildsTowardsThreeAndStopsTheTrain) {
    run(kFrame);
    t.vehicle->setSpeed(8);
    session.mb_IsBreak = true;
    run(1);
    // Eased from 0 by half the gap per second: 3 x (1 - e^-0.5) after a second.
    EXPECT_NEAR(t.wheels[0]->drag, 3 * (1 - std::exp(-0.5f)), 0.02f);
    EXPECT_LT(t.vehicle->speed(), 8);
    EXPECT_TRUE(runUntil(30, [&] { return t.vehicle->speed() <= 0.01f; }));

    session.mb_IsBreak = false;
    run(kFrame);
    EXPECT_EQ(t.wheels[0]->drag, 0);
}

TEST_F(TrainMovementTest, StopsAtAStationOnlyAtRestInsideTheZoneAndOnce) {
    TriggerPropertiesForTrain& zone = volume("StationStop", 80, eTRIGGER_STATE::StationStop, 40);
    engine::Collider& zoneCollider = *zone.gameObject().getComponent<engine::Collider>();
    run(kFrame);
    t.vehicle->setSpeed(6);
    ASSERT_TRUE(runUntil(20, [&] { return t.engine->mb_IsStationTriggered; }));
    // Entering the zone only raises the flag; the level stays in GamePlay until the train has also
    // come to rest.
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);

    session.mb_IsBreak = true;
    NativeTouch::ForceTouchvalue = 7;  // a hard press: full brake drag at once
    ASSERT_TRUE(runUntil(30, [&] { return session.stationStops > 0; }));
    EXPECT_LE(glm::length(t.wheels[0]->velocity()), 1);
    EXPECT_FALSE(t.engine->mb_IsStationTriggered);
    EXPECT_FALSE(zoneCollider.enabled());
    EXPECT_EQ(session.stationStops, 1);
}

TEST_F(TrainMovementTest, ReadingZeroIsNotEnoughWhileTheWheelStillRollsFasterThanOne) {
    run(kFrame);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    session.f_DiffInSpeed = 0;
    t.engine->mb_IsStationTriggered = true;
    // 1.5 squared is 2.25, cut to 2, and 2 / 5 reads 0 although the wheel still moves. The stop
    // therefore also looks at the real wheel speed, which 0.9 satisfies.
    t.vehicle->setSpeed(1.5f);
    run(kFrame);
    EXPECT_EQ(t.movement->m_fTrainSpeed, 0);
    EXPECT_TRUE(t.engine->mb_IsStationTriggered);
    EXPECT_EQ(session.stationStops, 0);
    t.vehicle->setSpeed(0.9f);
    run(kFrame);
    EXPECT_FALSE(t.engine->mb_IsStationTriggered);
    EXPECT_EQ(session.stationStops, 1);
}

TEST_F(TrainMovementTest, DoorsStepOutAndSlideOnThePlatformSideAndBackBySameOffsets) {
    auto leaf = [&](const char* name, float x, float z) {
        engine::GameObject& o = rt.createObject(name, &t.root->transform());
        o.transform().setLocalPosition({x, 2, z});
        return &o;
    };
    Doors d{leaf("LF", -1, 1), leaf("LB", -1, -1), leaf("RF", 1, 1), leaf("RB", 1, -1)};
    t.movement->_CompartmentDoors = {d};
    t.movement->_fDoorOpenXVal = 0.1f;
    t.movement->_fDoorOpenZVal = 0.8f;
    auto at = [](engine::GameObject* o) { return o->transform().localPosition(); };
    auto expectAt = [&](engine::GameObject* o, Vec3 p) { EXPECT_NEAR(glm::distance(at(o), p), 0, 1e-4f) << o->name(); };

    session.mb_IsStationLeftSide = true;
    run(1);  // opened before the first frame, on the left
    expectAt(d._DoorLF, {-1.1f, 2, 1.8f});
    expectAt(d._DoorLB, {-1.1f, 2, -1.8f});
    expectAt(d._DoorRF, {1, 2, 1});

    t.movement->CloseDoor();
    run(1);
    expectAt(d._DoorLF, {-1, 2, 1});
    expectAt(d._DoorLB, {-1, 2, -1});

    session.mb_IsStationLeftSide = false;
    t.movement->OpenDoor();
    run(1);
    // Opening moves the leaves from where they stand, so a second call adds the offsets again: x
    // goes 1, 1.1, 1.2 and z goes 1, 1.8, 2.6. An unpaired call leaves the doors displaced after
    // one CloseDoor.
    t.movement->OpenDoor();
    run(1);
    expectAt(d._DoorRF, {1.2f, 2, 2.6f});
    expectAt(d._DoorRB, {1.2f, 2, -2.6f});
    expectAt(d._DoorLF, {-1, 2, 1});
}

TEST_F(TrainMovementTest, StartSetsTheLimitHidesTheLightsAndACrashFreesTheListedBodies) {
    engine::Light& lamp = rt.createObject("HeadLight", &t.root->transform()).addComponent<engine::Light>();
    t.movement->_TrainLights = {&lamp};
    t.coachBody->constraints = engine::RigidBodyConstraints::FreezeRotation;
    EXPECT_EQ(t.movement->m_iSpeedLimiterValue, 25);
    run(kFrame);
    EXPECT_EQ(TrainMovementScript::Instance, t.movement);
    EXPECT_EQ(t.movement->m_iSpeedLimiterValue, 10);
    EXPECT_FALSE(lamp.enabled());
    t.movement->SetLights(true);
    EXPECT_TRUE(lamp.enabled());

    t.movement->OnCollisionDisableLimits();
    EXPECT_EQ(t.coachBody->constraints, engine::RigidBodyConstraints::None);
    t.movement->_rigidBodiesToRemoveConsrtrain.clear();
    t.movement->OnCollisionDisableLimits();  // nothing listed: nothing to do
}

// Built on TrainFixture because TrainMovementTest already creates an active train of its own,
// which would be a second candidate for Instance.
TEST_F(TrainFixture, ASpawnedCopyOfAnInactiveTemplateDrivesItsOwnParts) {
    straightLine(1000);
    TrainRig tmpl = train(20);
    tmpl.root->setActive(false);
    // The template was never awake, as a scene's templates are not.
    TrainMovementScript::Instance = nullptr;

    engine::GameObject& copy = rt.instantiate(*tmpl.root, Vec3(0, 0, 300), engine::Quat(1, 0, 0, 0));
    copy.setActive(true);
    auto* movement = copy.getComponent<TrainMovementScript>();
    run(kFrame);
    EXPECT_EQ(TrainMovementScript::Instance, movement);
    ASSERT_EQ(movement->_WheelRigidBodys.size(), 2u);
    // References between parts of the template must point at the matching parts of the copy. One
    // left on the template would make the copy push an inactive train's bodies.
    EXPECT_TRUE(movement->_WheelRigidBodys[0]->transform().isChildOf(copy.transform()));
    EXPECT_TRUE(movement->_scrEngineColliderScript->transform().isChildOf(copy.transform()));
    EXPECT_TRUE(movement->_EngineRigidBody->transform().isChildOf(copy.transform()));

    session.f_DiffInSpeed = 1;
    run(2);
    EXPECT_GT(copy.getComponent<engine::RailVehicle>()->speed(), 0.1f);

    // Instance is a static pointer, so it has to be cleared with the copy or it would outlive the
    // object.
    rt.destroy(copy);
    run(kFrame);
    EXPECT_EQ(TrainMovementScript::Instance, nullptr);
}

}  // namespace
}  // namespace railhop::test
