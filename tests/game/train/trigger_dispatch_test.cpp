/*
 * Checks what happens when the train meets trigger volumes and obstacles. Most tests build a
 * volume, set up the component it needs and hand its collider straight to the engine's collision
 * handler, so no physics step decides when the contact happens. The handler passes the event on by
 * the volume's kind, and the tests read the result from the recording session, the train, or the
 * component on the volume's object. Several kinds can act only once, which they enforce by
 * disabling their collider, deactivating their object or resetting their state. The last test
 * drives a train into an obstacle through real physics instead.
 */
#include <functional>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/path_mover.h"
#include "game/train/instruction_trigger_script.h"
#include "game/train/ai_way_point_movement.h"
#include "game/train/on_trigger_functionalities.h"
#include "game/train/train_ai_enable_on_trigger.h"
#include "game/train/train_signal_controller.h"
#include "game/train/train_static_camera.h"
#include "game/train/trigger_texture_changes.h"
#include "tests/game/train/train_fixture.h"

namespace railhop::test {
namespace {

class TriggerDispatchTest : public TrainFixture {
protected:
    TriggerDispatchTest() {
        straightLine(200);
        t = train(20);
        // This frame lets the train's start code run first. Start sets the speed limit to 10, so a
        // limit taken from a volume before it would be overwritten, and the check for an unchanged
        // 10 would fail.
        run(kFrame);
    }

    // The result is dereferenced without a check, so the volume's object must carry a collider.
    engine::Collider& colliderOf(TriggerPropertiesForTrain& p) {
        return *p.gameObject().getComponent<engine::Collider>();
    }
    void enter(TriggerPropertiesForTrain& p) { t.engine->onTriggerEnter(colliderOf(p)); }
    void leave(TriggerPropertiesForTrain& p) { t.engine->onTriggerExit(colliderOf(p)); }

    TrainRig t;
};

TEST_F(TriggerDispatchTest, EachKindReachesItsReceiver) {
    struct Case {
        const char* name;
        eTRIGGER_STATE kind;
        std::function<void(TriggerPropertiesForTrain&)> prepare;
        std::function<void(TriggerPropertiesForTrain&)> check;
    };
    using D = eDIRECTION_TO_CHANGE;
    // A null prepare means the volume is used as built. The left platform row first sets the side
    // flag to false, so a true afterwards can only come from the volume.
    const Case cases[] = {
        {"limit without a sign picture", eTRIGGER_STATE::SpeedLimiter, [](auto& p) { p.SpeedLimit = 70; },
         [&](auto&) {
             EXPECT_EQ(t.movement->m_iSpeedLimiterValue, 70);
             EXPECT_EQ(session.speedLimits, std::vector<int>{70});
         }},
        {"horn zone opens", eTRIGGER_STATE::Horn, nullptr,
         [&](auto&) { EXPECT_EQ(session.hornZones, std::vector<bool>{true}); }},
        {"junction ahead", eTRIGGER_STATE::DirectionChangeEnable, [](auto& p) { p.mDirection = D::Left; },
         [&](auto&) { EXPECT_EQ(session.junctionsAsked, std::vector<D>{D::Left}); }},
        {"junction ahead asks the fake way", eTRIGGER_STATE::DirectionChangeEnable,
         [&](auto& p) {
             // Both directions are set and differ, so the check shows that the fake one replaces
             // the real one when it is available.
             p.mDirection = D::Left;
             p.mb_IsFakeDirectionAvalaiable = true;
             p.mFakeDirection = D::Right;
         },
         [&](auto&) { EXPECT_EQ(session.junctionsAsked, std::vector<D>{D::Right}); }},
        {"junction window closes going forward", eTRIGGER_STATE::DirectionChangeDisable,
         [&](auto& p) { p.mDirection = D::Right; },
         [&](auto&) { EXPECT_EQ(session.junctionsAsked, std::vector<D>{D::None}); }},
        {"junction window reopens in reverse", eTRIGGER_STATE::DirectionChangeDisable,
         [&](auto& p) {
             // In reverse the train meets the far edge of the junction first, so the volume that
             // closes the choice going forward opens it instead, with its own mDirection.
             DrivingDirection::TrainDirection = -1;
             p.mDirection = D::Right;
         },
         [&](auto&) { EXPECT_EQ(session.junctionsAsked, std::vector<D>{D::Right}); }},
        {"station zone", eTRIGGER_STATE::StationStop, nullptr,
         [&](auto& p) {
             EXPECT_TRUE(t.engine->mb_IsStationTriggered);
             EXPECT_EQ(t.engine->_cCollider, &colliderOf(p));
         }},
        {"platform on the right", eTRIGGER_STATE::RightTrainStationTrigger, nullptr,
         [&](auto&) { EXPECT_FALSE(session.mb_IsStationLeftSide); }},
        {"platform on the left", eTRIGGER_STATE::LeftTrainStationTrigger,
         [&](auto&) { session.mb_IsStationLeftSide = false; },
         [&](auto&) { EXPECT_TRUE(session.mb_IsStationLeftSide); }},
        {"red signal passed", eTRIGGER_STATE::TrainSignalAlertExit, nullptr,
         [&](auto&) { EXPECT_EQ(session.signalsBroken, 1); }},
        {"static camera zone", eTRIGGER_STATE::StaticCameraEntry,
         [&](auto& p) {
             // The parameter p has a deduced type, so the template keyword is needed for the
             // compiler to read addComponent with its type argument.
             p.gameObject().template addComponent<TrainStaticCamera>()._staticCameraTransform = &p.transform();
         },
         [&](auto& p) { EXPECT_EQ(session.staticCameraEntries, std::vector<engine::Transform*>{&p.transform()}); }},
        {"static camera zone without its camera", eTRIGGER_STATE::StaticCameraEntry, nullptr,
         [&](auto&) { EXPECT_TRUE(session.heardNothing()); }},
        {"static camera zone ends", eTRIGGER_STATE::StaticCameraExit, nullptr,
         [&](auto&) { EXPECT_EQ(session.staticCameraExits, 1); }},
        {"nothing", eTRIGGER_STATE::None, nullptr, [&](auto&) { EXPECT_TRUE(session.heardNothing()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reverse row leaves TrainDirection at -1, which would turn the junction result of a
        // later row around.
        DrivingDirection::TrainDirection = 1;
        // The checks compare whole recorded lists, and some expect nothing at all, so one entry
        // left from an earlier row would fail them. The station flag lives on the engine and needs
        // its own reset.
        session = testing::RecordingSession{};
        t.engine->mb_IsStationTriggered = false;
        TriggerPropertiesForTrain& p = volume(c.name, 500, c.kind);
        if (c.prepare) c.prepare(p);
        enter(p);
        // The volume is remembered for each kind in the table, even None, before the kind decides
        // whether anything else happens.
        EXPECT_EQ(t.engine->_TriggerScript, &p);
        c.check(p);
    }
}

TEST_F(TriggerDispatchTest, CarriagesIgnoreVolumesAndOnlyHornAndStationHearLeaving) {
    TriggerPropertiesForTrain& horn = volume("Horn", 500, eTRIGGER_STATE::Horn);
    auto* coach = t.coachBody->gameObject().getComponent<TrainCollisionHandler>();
    coach->onTriggerEnter(colliderOf(horn));
    EXPECT_TRUE(session.hornZones.empty());
    EXPECT_EQ(coach->_TriggerScript, nullptr);

    TriggerPropertiesForTrain& limit = volume("Limit", 500, eTRIGGER_STATE::SpeedLimiter);
    limit.SpeedLimit = 50;
    // The volume is left without being entered. If leaving were handled like entering, the limit
    // would become 50 instead of staying at the 10 set at start.
    leave(limit);
    EXPECT_EQ(t.movement->m_iSpeedLimiterValue, 10);
}

TEST_F(TriggerDispatchTest, LeavingAHornZoneTellsTheLevelAndTheZoneIsGone) {
    TriggerPropertiesForTrain& horn = volume("Horn", 500, eTRIGGER_STATE::Horn);
    enter(horn);
    leave(horn);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(session.hornZones, (std::vector<bool>{true, false}));
    EXPECT_FALSE(horn.gameObject().activeSelf());
}

TEST_F(TriggerDispatchTest, LeavingAnotherStationZoneClearsTheFlagButSparesTheRememberedOne) {
    TriggerPropertiesForTrain& first = volume("Station1", 500, eTRIGGER_STATE::StationStop);
    TriggerPropertiesForTrain& second = volume("Station2", 600, eTRIGGER_STATE::StationStop);
    enter(first);
    // Leaving any station zone lowers the flag, but a collider is disabled and forgotten only if
    // it is the one held in _cCollider. Here that is still the first zone, which therefore stays
    // usable and can be entered again below.
    leave(second);
    EXPECT_FALSE(t.engine->mb_IsStationTriggered);
    EXPECT_TRUE(colliderOf(first).enabled());
    EXPECT_EQ(t.engine->_cCollider, &colliderOf(first));

    enter(first);
    leave(first);
    EXPECT_FALSE(colliderOf(first).enabled());
    EXPECT_EQ(t.engine->_cCollider, nullptr);
}

TEST_F(TriggerDispatchTest, TutorialVolumesShowTheirInstructionOnce) {
    struct Case {
        e_INSTRUCTION_TRIGGER trigger;
        e_INSTRUCTION_STATE shown;
    };
    for (const Case c : {Case{e_INSTRUCTION_TRIGGER::SpeedTrigger, e_INSTRUCTION_STATE::SpeedLimit},
                         Case{e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger,
                              e_INSTRUCTION_STATE::ChangeDirection_Left},
                         Case{e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger,
                              e_INSTRUCTION_STATE::ChangeDirection_Right},
                         Case{e_INSTRUCTION_TRIGGER::HornTrigger, e_INSTRUCTION_STATE::Horn},
                         Case{e_INSTRUCTION_TRIGGER::StationStopTrigger, e_INSTRUCTION_STATE::Break},
                         Case{e_INSTRUCTION_TRIGGER::AITrainSignalTrigger, e_INSTRUCTION_STATE::Signals},
                         Case{e_INSTRUCTION_TRIGGER::NoTrigger, e_INSTRUCTION_STATE::NoInstruction}}) {
        SCOPED_TRACE(enumName(c.trigger));
        session.instructionsReached.clear();
        // Cleared for each row, because the speed row leaves its value in this global and the
        // comparison at the end would then be wrong for the rows after it.
        GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;
        engine::GameObject& o = rt.createObject("Tutorial");
        auto& box = o.addComponent<engine::BoxCollider>();
        box.setTrigger(true);
        o.addComponent<InstructionTriggerScript>().mTriggerState = c.trigger;
        t.engine->onTriggerEnter(box);
        EXPECT_EQ(session.instructionsReached,
                  c.shown == e_INSTRUCTION_STATE::NoInstruction ? std::vector<e_INSTRUCTION_STATE>{}
                                                                 : std::vector<e_INSTRUCTION_STATE>{c.shown});
        // Disabling the box is what limits an instruction to one showing. A volume with NoTrigger
        // shows nothing and keeps its box, so each row needs a new object.
        EXPECT_EQ(box.enabled(), c.trigger == e_INSTRUCTION_TRIGGER::NoTrigger);
        EXPECT_EQ(GlobalVariables::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger,
                  c.trigger == e_INSTRUCTION_TRIGGER::SpeedTrigger);
    }
}

TEST_F(TriggerDispatchTest, TrackComponentsAreCalledOnTheVolumesObject) {
    // A signal's alert volume turns it red and closes itself.
    TriggerPropertiesForTrain& alert = volume("SignalAlert", 500, eTRIGGER_STATE::TrainSignalAlert);
    auto& signal = alert.gameObject().addComponent<TrainSignalController>();
    enter(alert);
    EXPECT_TRUE(signal.mb_IsEnableUpdate);
    EXPECT_FALSE(colliderOf(alert).enabled());

    // A start volume with both a train and cars starts only the train.
    TriggerPropertiesForTrain& start = volume("AIStart", 500, eTRIGGER_STATE::AICarStart);
    auto& starter = start.gameObject().addComponent<TrainAIEnableOnTrigger>();
    auto& other = rt.createObject("OtherTrain").addComponent<AIWayPointMovement>();
    auto& car = rt.createObject("Car").addComponent<engine::PathMover>();
    car.path = {{0, 0, 10}};
    starter._TrainAIScript = &other;
    starter._CarsAIScript = {&car};
    // The train takes precedence: while _TrainAIScript is set, the cars in the same volume are
    // left alone. Clearing it lets the second entry reach them, which also shows that a start
    // volume is not used up by the first.
    enter(start);
    EXPECT_TRUE(other.mb_IsStart);
    EXPECT_FALSE(car.isMoving());
    starter._TrainAIScript = nullptr;
    enter(start);
    EXPECT_TRUE(car.isMoving());

    // Gate arms come down once, however often the train passes.
    TriggerPropertiesForTrain& gate = volume("Gate", 500, eTRIGGER_STATE::HornGateClose);
    auto& arms = gate.gameObject().addComponent<OnTriggerFunctionalities>();
    arms.mTriggerState = eTRIGGER_STATE::HornGateClose;
    engine::GameObject& arm0 = rt.createObject("Arm0");
    engine::GameObject& arm1 = rt.createObject("Arm1");
    arm0.transform().setEulerAngles({80, 30, 0});
    arm1.transform().setEulerAngles({80, 210, 0});
    arms._ArrayOfGameObjects = {&arm0, &arm1};
    enter(gate);
    // The state changes to None at once, while the arms are still turning. It serves as the latch:
    // the second entry finds None, so an arm put back to 80 stays there.
    EXPECT_EQ(arms.mTriggerState, eTRIGGER_STATE::None);
    run(1.2f);
    EXPECT_NEAR(arm0.transform().eulerAngles().x, 0, 0.01f);
    // Only the pitch is brought to 0. The arms face opposite ways, at 30 and 210, and must keep
    // that heading while they come down.
    EXPECT_NEAR(arm1.transform().eulerAngles().y, 210, 0.01f);
    arm0.transform().setEulerAngles({80, 30, 0});
    enter(gate);
    run(1.2f);
    EXPECT_NEAR(arm0.transform().eulerAngles().x, 80, 0.01f);

    // Volumes without the component their kind needs do nothing.
    enter(volume("BareSignal", 500, eTRIGGER_STATE::TrainSignalAlert));
    enter(volume("BareGate", 500, eTRIGGER_STATE::HornGateClose));
    enter(volume("BareStart", 500, eTRIGGER_STATE::AITrainStart));
}

TEST_F(TriggerDispatchTest, ASignPicksThePictureOfItsLimitAndAJunctionVolumeBecomesASphere) {
    std::vector<std::shared_ptr<engine::Material>> pictures;
    for (int limit : {25, 30, 50, 60, 80, 100, 130, 150, 180}) {
        pictures.push_back(std::make_shared<engine::Material>(engine::Material{"limit" + std::to_string(limit)}));
    }
    auto stored = std::make_shared<engine::Material>(engine::Material{"stored"});
    struct Case {
        int limit;
        eTRIGGER_STATE kind;
        std::string shown;
    };
    // A sign changes its picture only when the volume is a speed limit and the limit has a
    // picture. 70 has none, and 50 has one but sits on a horn volume, so both keep the stored
    // material. The names serve to tell which was picked.
    for (const Case& c :
         {Case{25, eTRIGGER_STATE::SpeedLimiter, "limit25"}, Case{130, eTRIGGER_STATE::SpeedLimiter, "limit130"},
          Case{180, eTRIGGER_STATE::SpeedLimiter, "limit180"}, Case{70, eTRIGGER_STATE::SpeedLimiter, "stored"},
          Case{50, eTRIGGER_STATE::Horn, "stored"}}) {
        SCOPED_TRACE(c.limit);
        TriggerPropertiesForTrain& p = volume("Sign", 500, c.kind);
        p.SpeedLimit = c.limit;
        p.gameObject().addComponent<engine::MeshRenderer>(nullptr, stored);
        auto& sign = p.gameObject().addComponent<TriggerTextureChanges>();
        // The list has to be filled before the frame below, since that is when the sign finds its
        // volume and picks.
        sign._textueres = pictures;
        run(kFrame);
        EXPECT_EQ(sign._scr, &p);
        EXPECT_EQ(p.gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial()->name, c.shown);
    }

    TriggerPropertiesForTrain& junction = volume("Junction", 500, eTRIGGER_STATE::DirectionChangeEnable);
    run(kFrame);
    // The box is asked for by its own type, because the object now carries two colliders and only
    // the sphere should still react.
    EXPECT_FALSE(junction.gameObject().getComponent<engine::BoxCollider>()->enabled());
    auto* sphere = junction.gameObject().getComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->radius(), 1.5f);
}

// The crash: a train driven into an object tagged "Obstacle".
TEST_F(TrainFixture, HittingAnObstacleFailsTheLevelOnceAndKnocksItLoose) {
    straightLine(300);
    TrainRig t = train(20);
    engine::GameObject& effect = rt.createObject("Sparks");
    // Kept inactive so that it acts as a template; the active effect is expected under the engine,
    // which the loop below looks for by name.
    effect.setActive(false);
    t.engine->_Particle = &effect;
    engine::GameObject& cow = rt.createObject("Cow");
    cow.setTag("Obstacle");
    cow.transform().setPosition({0, 1.5f, 60});
    cow.addComponent<engine::BoxCollider>(Vec3(2, 3, 2));

    run(kFrame);
    t.vehicle->setSpeed(8);
    ASSERT_TRUE(runUntil(10, [&] { return GlobalVariables::mGameState != eGAME_STATE::GamePlay; }));
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
    EXPECT_EQ(session.crashes, 1);
    // The cow was built with a collider only, so a body of mass 500 can only have been added by
    // the crash.
    ASSERT_NE(cow.getComponent<engine::RigidBody>(), nullptr);
    EXPECT_EQ(cow.getComponent<engine::RigidBody>()->mass, 500);
    engine::Transform* view = t.engine->transform().find("LevelFailedCameraView");
    ASSERT_NE(view, nullptr);
    // The cow is 2 deep and centred at 60, so its near face lies at 59. The view is expected at
    // that point of contact, not at the cow's centre.
    EXPECT_NEAR(view->position().z, 60 - 1, 0.6f);
    int sparks = 0;
    for (engine::Transform* c : t.engine->transform().children()) {
        if (c->gameObject().name() == "Sparks") {
            ++sparks;
            EXPECT_TRUE(c->gameObject().activeInHierarchy());
        }
    }
    EXPECT_GE(sparks, 1);

    // Later contacts of the same crash find the level already failed.
    const int children = t.engine->transform().childCount();
    // This contact is built by hand and delivered directly, after the level has failed. An
    // unchanged child count shows that neither a second effect nor a second camera view was
    // attached to the engine.
    engine::Collision again;
    again.collider = cow.getComponent<engine::Collider>();
    again.contacts = {{Vec3(0, 1, 59)}};
    t.engine->onCollisionEnter(again);
    EXPECT_EQ(t.engine->transform().childCount(), children);
    EXPECT_EQ(session.crashes, 1);
}

}  // namespace
}  // namespace railhop::test
