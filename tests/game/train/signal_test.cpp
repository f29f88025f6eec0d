/*
 * Checks a railway signal from the alert volume that starts its red time to the exit volume that
 * reports a train passing too early. The first tests watch the arm, the glows and the exit
 * collider over simulated time; the last two drive a train through both volumes and read the
 * session's count of broken signals. The exit collider links the two halves: it is enabled during
 * red and disabled once the signal clears.
 */
#include "game/train/train_signal_controller.h"
#include "tests/game/train/train_fixture.h"

namespace railhop::test {
namespace {

// A signal with its alert volume at `alertZ` and its exit volume at `exitZ`.
class SignalTest : public TrainFixture {
protected:
    // A later call overwrites the arm and glow pointers, which then refer to the newest signal.
    // Those three objects hang under the alert object, so deactivating it takes them out as well.
    TrainSignalController& signal(float alertZ, float exitZ, float redSeconds) {
        TriggerPropertiesForTrain& alert = volume("SignalAlert", alertZ, eTRIGGER_STATE::TrainSignalAlert);
        TriggerPropertiesForTrain& exit = volume("SignalExit", exitZ, eTRIGGER_STATE::TrainSignalAlertExit);
        auto& s = alert.gameObject().addComponent<TrainSignalController>();
        s.mf_TargetTime = redSeconds;
        arm = &rt.createObject("Arm", &alert.transform());
        red = &rt.createObject("RedGlow", &alert.transform());
        green = &rt.createObject("GreenGlow", &alert.transform());
        s.mg_signalIndicator = arm;
        s.SignalEffect = {red, green};
        s._trainAlertExitCollider = exit.gameObject().getComponent<engine::Collider>();
        return s;
    }
    float armAngle() const { return arm->transform().localEulerAngles().x; }

    engine::GameObject* arm = nullptr;
    engine::GameObject* red = nullptr;
    engine::GameObject* green = nullptr;
};

TEST_F(SignalTest, StaysRedForItsTimeThenClearsAndOpensTheExit) {
    struct Case {
        float afterAlert;
        bool exitStillArmed;
    };
    // With 8 s of red, 7.98 and 8.06 lie just either side of the change, so an error of a few
    // frames shows.
    for (const Case c : {Case{7, true}, Case{7.98f, true}, Case{8.06f, false}, Case{12, false}}) {
        SCOPED_TRACE(c.afterAlert);
        TrainSignalController& s = signal(500, 520, 8);
        run(kFrame);
        s.SetSignaltoRed();
        run(c.afterAlert);
        EXPECT_EQ(s._trainAlertExitCollider->enabled(), c.exitStillArmed);
        EXPECT_EQ(s.mCurrentSignal, c.exitStillArmed ? e_TRAIN_SIGNAL::Red : e_TRAIN_SIGNAL::Green);
        // Shut down this signal's volumes so the next case starts afresh.
        s.gameObject().setActive(false);
        s._trainAlertExitCollider->gameObject().setActive(false);
    }
}

TEST_F(SignalTest, AspectsShowOnTheArmAndTheTwoGlows) {
    TrainSignalController& s = signal(500, 520, 8);
    s.mCurrentSignal = e_TRAIN_SIGNAL::Green;
    // Lit on purpose, so that the first frame has to put it out.
    red->setActive(true);
    run(kFrame);
    EXPECT_NEAR(armAngle(), 90, 1e-3f);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(green->activeSelf());

    // A green signal still drops to red for the train.
    s.SetSignaltoRed();
    EXPECT_EQ(s.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    EXPECT_TRUE(s.mb_IsEnableUpdate);
    run(0.6f);
    EXPECT_NEAR(armAngle(), 0, 1e-3f);
    EXPECT_TRUE(red->activeSelf());

    // Paused, the red time stands still.
    rt.time().timeScale = 0;
    // Far longer than the 8 s of red: if the timer ran on real time, the signal would clear here.
    run(20);
    EXPECT_TRUE(s._trainAlertExitCollider->enabled());
    rt.time().timeScale = 1;

    run(7.5f);  // past the 8 s of red
    EXPECT_FALSE(red->activeSelf());
    EXPECT_TRUE(green->activeSelf());
    // Now 12.9 s of running time, some 4.9 s after clearing at 8 s, so the green glow is just
    // still lit.
    run(4.8f);
    EXPECT_NEAR(armAngle(), 90, 1e-3f);
    EXPECT_TRUE(green->activeSelf());
    run(0.3f);  // five seconds after clearing
    EXPECT_FALSE(green->activeSelf());
    EXPECT_FALSE(red->activeSelf());
}

TEST_F(SignalTest, InitialPoseFollowsTheSceneAspect) {
    struct Case {
        e_TRAIN_SIGNAL aspect;
        float angle;
    };
    for (const Case c :
         {Case{e_TRAIN_SIGNAL::Red, 0}, Case{e_TRAIN_SIGNAL::Yellow, 45}, Case{e_TRAIN_SIGNAL::Green, 90}}) {
        TrainSignalController& s = signal(500, 520, 8);
        s.mCurrentSignal = c.aspect;
        // Tilted away from the poses in the table, so that the 0 expected for red has to be set
        // and is not merely left over.
        arm->transform().setLocalEulerAngles({10, 0, 0});
        run(kFrame);
        EXPECT_NEAR(armAngle(), c.angle, 1e-3f);
    }
}

// The train runs past a signal that the alert turned red.
TEST_F(SignalTest, PassingTheExitWhileRedIsReportedAsABrokenSignal) {
    straightLine(400);
    TrainSignalController& s = signal(60, 100, 8);
    TrainRig t = train(20);
    run(kFrame);
    t.vehicle->setSpeed(10);
    ASSERT_TRUE(runUntil(10, [&] { return s.mb_IsEnableUpdate; }));
    // The alert's own collider goes off once a train has triggered it, so the red time is not
    // started again by the same volume.
    EXPECT_FALSE(s.gameObject().getComponent<engine::Collider>()->enabled());
    // At speed 10 the 40 units from alert to exit take about 4 s, so the train crosses within the
    // 8 s of red.
    run(5);
    EXPECT_EQ(session.signalsBroken, 1);
    EXPECT_TRUE(s._trainAlertExitCollider->enabled());  // still red: a later train would pay too
}

TEST_F(SignalTest, WaitingOutTheRedLetsTheTrainPassFree) {
    straightLine(400);
    TrainSignalController& s = signal(60, 100, 8);
    TrainRig t = train(20);
    run(kFrame);
    t.vehicle->setSpeed(8);
    ASSERT_TRUE(runUntil(10, [&] { return s.mb_IsEnableUpdate; }));
    t.vehicle->setSpeed(0);
    run(9);
    EXPECT_EQ(s.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    t.vehicle->setSpeed(10);
    run(6);
    // Shows that the train got beyond the exit at 100; without this, a train that stood still
    // would also leave the count at 0.
    EXPECT_GT(t.engineBody->transform().position().z, 110);
    EXPECT_EQ(session.signalsBroken, 0);
}

}  // namespace
}  // namespace railhop::test
