#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/game_play_manager.h"
#include "game/train/track_change_handler.h"
#include "game/train/train_movement_script.h"
#include "tests/content/game_world.h"

namespace railhop::content::test {
namespace {

// Drives the selected train in level 3 through the game's own controls.
struct Driver {
    GameWorld world;

    explicit Driver(int train, int framesPerSecond = 60) {
        world.framesPerSecond = framesPerSecond;
        world.load(3, train);
        world.run(6);  // the opening shots, and the throttle's first five seconds
    }

    // Nothing in the way for a long run: junctions set, road blockers and
    // the crossing train gone.
    void clearTheLine() {
        GamePlayManager& m = *GamePlayManager::Instance;
        for (TrackChangeHandler* j : m._scrTrackChangeHandlerInOrder) j->OnChangeTrackClick();
        for (engine::GameObject* b : m._StationRoadBlocker) b->setActive(false);
        while (engine::GameObject* t = world.runtime.find("CrossingTrain")) t->setActive(false);
    }

    TrainMovementScript& train() const { return *TrainMovementScript::Instance; }
    float speed() const { return train().m_fTrainSpeed; }
    void throttle(float value) { world.runtime.find("Accelerometer")->getComponent<engine::Slider>()->setValue(value); }

    void press(const char* name, bool down) {
        const auto at = world.runtime.system<engine::UiSystem>()->screenCentre(*world.runtime.find(name));
        ASSERT_TRUE(at);
        if (down) {
            world.script.touchBegan(*at, 7);
        } else {
            world.script.touchEnded(*at, 7);
        }
        world.frame();
    }

    // Seconds until the speed reaches `units`, or -1 within `limit` seconds.
    float secondsTo(float units, float limit) {
        for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
            if (speed() >= units) return static_cast<float>(f) / 60;
            world.frame();
        }
        return -1;
    }

    engine::Vec3 engineAt() const { return world.runtime.find("Engine")->transform().position(); }
};

// Each train on its own, so that each case stays short in every build.
class EveryTrain : public ::testing::TestWithParam<int> {};

TEST_P(EveryTrain, PullsAwayKeepsToItsTopSpeedAndBrakesToAStop) {
    const TrainPlan& plan = GameWorld::library()->trains.at(static_cast<size_t>(GetParam() - 1));
    Driver d(plan.number);
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    d.clearTheLine();
    d.throttle(1);
    const float toTen = d.secondsTo(10, 30);
    ASSERT_GT(toTen, 0) << "never reached the starting limit";
    EXPECT_GT(toTen, 2.0f) << "too quick off the mark";
    EXPECT_LT(toTen, 12.0f) << "too slow off the mark";
    EXPECT_GT(d.secondsTo(60, 40), 0) << "never reached 60";

    float fastest = 0;
    for (int f = 0; f < 60 * 25; ++f) {
        d.world.frame();
        fastest = std::max(fastest, d.speed());
    }
    EXPECT_LE(fastest, plan.topSpeed + 8) << "ran past its top speed";
    EXPECT_GE(fastest, plan.topSpeed * 0.8f) << "could not get near its top speed";

    d.press("Brake", true);
    float seconds = 0;
    while (d.speed() > 0 && seconds < 30) {
        d.world.frame();
        seconds += 1.0f / 60;
    }
    d.press("Brake", false);
    EXPECT_LT(seconds, 12.0f) << "the brake barely bites";
    EXPECT_GT(seconds, 1.0f) << "the brake stops it dead";
}

INSTANTIATE_TEST_SUITE_P(DriveTest, EveryTrain, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) { return "Train" + std::to_string(info.param); });

// The first train, a shunter, and the last, the fastest, are a second or
// more apart off the mark.
TEST(DriveTest, TheTrainsDoNotAllPullAlike) {
    std::vector<float> toTen;
    for (const int train : {1, 10}) {
        Driver d(train);
        d.clearTheLine();
        d.throttle(1);
        toTen.push_back(d.secondsTo(10, 30));
        ASSERT_GT(toTen.back(), 0);
    }
    EXPECT_GT(toTen[0] - toTen[1], 1.0f) << "the trains all pull alike";
}

// The drive, the brake and the drag act per physics step, not per drawn
// frame: the same handling gives the same speeds however fast the screen is.
TEST(DriveTest, TheSameDrivingGivesTheSameSpeedsAtThirtySixtyAndAHundredFortyFourFramesASecond) {
    struct Run {
        int framesPerSecond;
        std::vector<float> speeds;  // metres per second, sampled each second
    };
    std::vector<Run> runs{{60, {}}, {30, {}}, {144, {}}};
    for (Run& run : runs) {
        Driver d(2, run.framesPerSecond);
        d.clearTheLine();
        const auto sample = [&](float seconds) {
            for (int s = 0; s < static_cast<int>(seconds); ++s) {
                d.world.run(1);
                run.speeds.push_back(glm::length(d.train()._WheelRigidBodys[0]->velocity()));
            }
        };
        d.throttle(1);
        sample(8);
        d.throttle(0.3f);
        sample(3);
        d.throttle(0);
        d.press("Brake", true);
        sample(2);
        d.press("Brake", false);
    }
    for (size_t r = 1; r < runs.size(); ++r) {
        SCOPED_TRACE(std::to_string(runs[r].framesPerSecond) + " frames a second");
        ASSERT_EQ(runs[r].speeds.size(), runs[0].speeds.size());
        for (size_t s = 0; s < runs[0].speeds.size(); ++s) {
            EXPECT_NEAR(runs[r].speeds[s], runs[0].speeds[s], 0.02f * runs[0].speeds[s] + 0.05f)
                << "after " << s + 1 << " s";
        }
    }
}

class StationApproach : public ::testing::TestWithParam<bool> {};

// Stopping in the zone serves the station; running on hits its road blocker.
TEST_P(StationApproach, AStopInTheZoneServesTheStationAndAnOverrunHitsItsRoadBlocker) {
    const bool overrun = GetParam();
    Driver d(1);
    GamePlayManager& manager = *GamePlayManager::Instance;
    engine::Collider* zone = manager._StationTrigger.at(0);
    const engine::Vec3 stop = zone->transform().position();
    d.throttle(0.45f);
    const auto distance = [&] { return glm::distance(d.engineAt(), stop); };
    const auto runUntil = [&](auto done) {
        for (int f = 0; f < 60 * 120 && !done() && GlobalVariables::mGameState == eGAME_STATE::GamePlay; ++f) {
            d.world.frame();
        }
    };
    if (!overrun) {
        // As a player would: slow down on the approach, roll up to the marker, stop on it.
        runUntil([&] { return distance() < 90; });
        d.throttle(0);
        d.press("Brake", true);
        runUntil([&] { return d.speed() <= 8; });
        d.press("Brake", false);
        runUntil([&] { return distance() < 6; });
        d.press("Brake", true);
        runUntil([&] { return d.speed() <= 0 && glm::length(d.train()._WheelRigidBodys[0]->velocity()) <= 1; });
    } else {
        runUntil([] { return false; });  // on through the station, until something happens
    }
    d.press("Brake", false);
    d.world.run(1);
    if (overrun) {
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::LevelFailed);
        EXPECT_TRUE(manager.mb_isCrashed);
    } else {
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::Station)
            << "stopped " << glm::distance(d.engineAt(), stop) << " m from the marker";
        d.world.run(8);
        EXPECT_EQ(manager._iStationNo, 1);
        EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        EXPECT_FALSE(manager._StationRoadBlocker.at(0)->activeSelf()) << "the way on is open";
    }
}

INSTANTIATE_TEST_SUITE_P(DriveTest, StationApproach, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Overrun" : "Stop"; });

}  // namespace
}  // namespace railhop::content::test
