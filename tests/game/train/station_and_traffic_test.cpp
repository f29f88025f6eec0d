/*
 * Drives animation flags, a pulsing marker and a waypoint-following train through simulated frames
 * and checks what they leave behind. The tests share one pattern: create an object, attach
 * components, set public fields, step time with run, then read the animator, tint or position. A
 * request therefore shows its effect on a later frame, not at the assignment. OtherTrainTest adds
 * a helper that builds a route, and its tests raise mb_IsStart before they expect movement.
 */
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/ai_way_point_movement.h"
#include "game/train/character_anim_selector.h"
#include "game/train/character_animator.h"
#include "game/train/station_point_animation.h"
#include "tests/game/train/train_fixture.h"

namespace railhop::test {
namespace {

// Each parameter starts false, so a true value read later must have been written by the component
// under test. The Idle state has no clip, as the tests read parameters and not poses.
std::shared_ptr<engine::AnimatorController> controllerWith(std::initializer_list<const char*> names) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* n : names) c->parameters[n] = false;
    c->states = {{"Idle", nullptr}};
    return c;
}

const std::initializer_list<const char*> kPassengerParameters = {
    "WithGun",       "ClimbingRope",  "Dancing", "Sitting", "PsycoRun",  "TalkingOnPhone", "GirlTalking",
    "TellingSecret", "SittingOnRoad", "Yelling", "Hanging", "Run",       "Walk",           "Dead",
    "Idle",          "Crouch",        "Shoot",   "SlowRun", "NormalWalk"};

TEST_F(TrainFixture, APassengersFlagsReachTheAnimationOnTheNextFrameAndStay) {
    engine::GameObject& p = rt.createObject("Passenger");
    auto& anim = p.addComponent<engine::Animator>(controllerWith(kPassengerParameters));
    auto& pose = p.addComponent<CharacterAnimSelector>();
    pose.sitting = true;
    pose.yelling = true;
    run(kFrame);
    EXPECT_EQ(pose._animator, &anim);
    EXPECT_FALSE(anim.getBool("Sitting"));  // nothing asked for a change yet

    // What the station stop does to start the walk.
    pose.SetAllStateFalse();
    // _changeState is the request, the other two are values to copy. Sitting and yelling were
    // still true from above, so without the clearing they would be copied along with the walk.
    pose.walk = pose.NormalWalk = pose._changeState = true;
    run(kFrame);
    EXPECT_TRUE(anim.getBool("Walk"));
    EXPECT_TRUE(anim.getBool("NormalWalk"));
    EXPECT_FALSE(anim.getBool("Sitting"));
    EXPECT_TRUE(pose.walk);  // the flags are left as they are
    EXPECT_FALSE(pose._changeState);

    // Raising the request before clearing shows that SetAllStateFalse leaves _changeState alone.
    // The next frame then copies the cleared flags, and Walk goes from true to false.
    pose._changeState = true;
    pose.SetAllStateFalse();  // a pending change still goes through
    EXPECT_TRUE(pose._changeState);
    run(kFrame);
    EXPECT_FALSE(anim.getBool("Walk"));
    EXPECT_FALSE(pose._changeState);
}

TEST_F(TrainFixture, AFiveStateCharacterKeepsOneStateByPriority) {
    struct Case {
        bool walk, idle, run, sit, drive;
        const char* kept;
    };
    // Rows with several flags set fix the order: Walk beats Sit, Drive beats Idle, and Run beats
    // both Idle and Sit. The last row asks for a change with no flag set and expects all five
    // parameters to be false.
    const Case cases[] = {
        {true, false, false, true, false, "Walk"},    {false, true, false, false, true, "Drive"},
        {false, true, true, true, false, "Run"},      {false, true, false, false, false, "Idle"},
        {false, false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = rt.createObject("Driver");
        auto& anim = o.addComponent<engine::Animator>(controllerWith({"Idle", "Walk", "Run", "Sit", "Drive"}));
        auto& ch = o.addComponent<CharacterAnimator>();
        run(kFrame);
        ch.walk = c.walk;
        ch.idle = c.idle;
        ch.run = c.run;
        ch.sit = c.sit;
        ch.drive = c.drive;
        ch.changeState = true;
        run(kFrame);
        for (const char* name : {"Idle", "Walk", "Run", "Sit", "Drive"}) {
            // A null kept gives false before the comparison is reached, so no string is compared
            // with a null pointer.
            EXPECT_EQ(anim.getBool(name), c.kept && std::string(name) == c.kept) << name;
        }
        // Unlike the passenger's flags, these are used up by the change.
        EXPECT_FALSE(ch.walk || ch.idle || ch.run || ch.sit || ch.drive || ch.changeState);
        o.setActive(false);
    }
}

TEST_F(TrainFixture, TheFirstEnabledCharacterIsPublishedUntilOneIsDisabled) {
    engine::GameObject& a = rt.createObject("A");
    engine::GameObject& b = rt.createObject("B");
    auto& first = a.addComponent<CharacterAnimator>();
    b.addComponent<CharacterAnimator>();
    EXPECT_EQ(CharacterAnimator::_characterAnim, &first);
    // B is not the published character, yet disabling it empties the shared pointer while A is
    // still enabled. Code that reads _characterAnim has to expect null.
    b.setActive(false);
    EXPECT_EQ(CharacterAnimator::_characterAnim, nullptr);
}

TEST_F(TrainFixture, TheStationMarkerPulsesToItsColourAndBack) {
    engine::GameObject& marker = rt.createObject("StationPoint");
    auto& renderer = marker.addComponent<engine::MeshRenderer>(nullptr, std::make_shared<engine::Material>());
    renderer.setTint({1, 1, 1, 1});
    auto& pulse = marker.addComponent<StationPointAnimation>();
    pulse._ToColor = {1, 0, 0, 1};
    pulse._Time = 1;
    // One leg of the pulse lasts _Time, here 1 s: green falls from 1 to 0, climbs back in the next
    // second and is halfway down again 0.5 s later. Red stays at 1 in both colours, so green is
    // the channel to follow.
    run(1 + kFrame);
    EXPECT_NEAR(renderer.tint().g, 0, 0.05f);
    run(1);
    EXPECT_NEAR(renderer.tint().g, 1, 0.05f);
    run(0.5f);
    EXPECT_NEAR(renderer.tint().g, 0.5f, 0.05f);
}

class OtherTrainTest : public TrainFixture {
protected:
    // Waypoint i takes route[i], so waypointID is an index into the given route. The train is left
    // at the origin, not started.
    AIWayPointMovement& otherTrain(std::vector<Vec3> route) {
        engine::GameObject& o = rt.createObject("OtherTrain");
        auto& ai = o.addComponent<AIWayPointMovement>();
        for (size_t i = 0; i < route.size(); ++i) {
            engine::GameObject& w = rt.createObject("WayPoint" + std::to_string(i));
            w.transform().setPosition(route[i]);
            ai._WayPoints.push_back(&w.transform());
        }
        ai.mf_Speed = 5;
        return ai;
    }
    static Vec3 at(const AIWayPointMovement& ai) { return ai.transform().position(); }
};

TEST_F(OtherTrainTest, WaitsForItsStartThenRunsToItsOnlyWaypointAndStays) {
    AIWayPointMovement& ai = otherTrain({{0, 0, 10}});
    run(1);
    EXPECT_EQ(at(ai), Vec3(0));
    ai.mb_IsStart = true;
    run(1);
    EXPECT_NEAR(at(ai).z, 5, 1e-3f);
    // Three seconds at 5 m/s would cover 15 m, but the waypoint is 10 m away: the train stops
    // exactly on it, and waypointID stays at 0 instead of passing the end of the route.
    run(2);
    EXPECT_EQ(at(ai), Vec3(0, 0, 10));
    EXPECT_EQ(ai.waypointID, 0);
}

TEST_F(OtherTrainTest, CutsCornersWithinTheRadiusOneWaypointPerFrame) {
    // The second waypoint lies within the radius of the first.
    AIWayPointMovement& ai = otherTrain({{0, 0, 1}, {0, 0, 1.5f}, {10, 0, 1.5f}});
    ai.mb_IsStart = true;
    ai.mf_Speed = 30;
    run(kFrame);  // already within 1 of the first: on to the second, 0.6 m moved
    EXPECT_EQ(ai.waypointID, 1);
    EXPECT_NEAR(at(ai).z, 0.6f, 1e-4f);
    // At z = 0.6 the second waypoint, at 1.5, is 0.9 away and so inside the radius of 1.
    run(kFrame);  // now within the radius of the second as well: on to the third
    EXPECT_EQ(ai.waypointID, 2);
}

TEST_F(OtherTrainTest, TurnsToItsWaypointOnlyWhenAskedAndFreezesOutsidePlay) {
    AIWayPointMovement& ai = otherTrain({{10, 0, 0}});
    ai.mb_IsStart = true;
    run(0.4f);
    EXPECT_NEAR(glm::distance(ai.transform().forward(), Vec3(0, 0, 1)), 0, 1e-5f);
    ai.mb_IsOrientToPath = true;
    run(kFrame);
    EXPECT_NEAR(glm::distance(ai.transform().forward(), Vec3(1, 0, 0)), 0, 1e-5f);

    const Vec3 where = at(ai);
    for (eGAME_STATE s : {eGAME_STATE::Station, eGAME_STATE::Pause, eGAME_STATE::Instruction}) {
        GlobalVariables::mGameState = s;
        run(0.5f);
        EXPECT_EQ(at(ai), where);
    }
    // The waypoint is still almost 8 m ahead, so the train has room to move once play resumes.
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    run(0.5f);
    EXPECT_GT(at(ai).x, where.x);
}

}  // namespace
}  // namespace railhop::test
