// The gameplay session on a small scene: start-up, pause, the clock, station
// stops, the end of a level, the tutorial, the head-up display and routing.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/gameplay/path_enabler_qov.h"
#include "game/core/front_end_state.h"
#include "game/core/saved_progress.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using Ins = e_INSTRUCTION_STATE;
using State = eGAME_STATE;
using testing::GameplayScene;
using testing::LevelSpec;
using engine::resetSharedState;

// Equal to the clock colours set by the fixture. kBase is also its normal text colour, so it
// serves for the message line and the speed read-out as well.
const engine::Color kAlert{1, 0.5f, 0, 1};
const engine::Color kBase{1, 1, 1, 1};

class Session : public GameplayScene {
protected:
    // Looked up on each call, because every load() replaces the scene and its sliders.
    engine::Slider& throttle() { return *object("Accelerometer").getComponent<engine::Slider>(); }
    engine::Slider& junctionSlider() { return *object("DirectionChangeSlider").getComponent<engine::Slider>(); }
    // Drive at a speed under a limit; the train has no wheels, so its speed
    // is what the test says.
    void drive(float speed, int limit = 40) {
        // Both values stay until the next call: nothing in the scene turns wheels that would
        // change the speed.
        train().m_fTrainSpeed = speed;
        train().m_iSpeedLimiterValue = limit;
    }
};

TEST_F(Session, StartUpSetsUpOnlyTheLevelBeingPlayed) {
    // Set before load(), as the train is spawned during start-up.
    G::i_CurrentTrainSelected = 2;
    load(12, {{.level = 1}, {.level = 2}, {.level = 12, .legSeconds = {75, 30}}});

    EXPECT_TRUE(object("Level12").activeSelf());
    EXPECT_FALSE(object("Level1").activeSelf());
    EXPECT_FALSE(object("Level2").activeSelf());
    EXPECT_EQ(G::iCurrentLevel, 12);
    EXPECT_EQ(G::mCurrentScene, eCURRENT_SCENE::GamePlay);

    for (const char* levelText : {"CurrentLevel", "LF_LevelNo", "LC_LevleNo"}) EXPECT_EQ(text(levelText), "Level 12");
    for (const char* panel : {"PausePopUp", "LevelComplete", "LevelFailed"}) EXPECT_FALSE(canvasShown(panel)) << panel;
    EXPECT_TRUE(canvasShown("GamePlayUICanvas"));
    // The fixture wrote "x" into these, so empty text proves that start-up cleared them.
    for (const char* t : {"LC_XP1", "LC_XP2", "LC_XP3", "LC_XPEarned", "LC_RewardEarned"}) EXPECT_EQ(text(t), "") << t;
    for (const char* star : {"LC_Star1", "LC_Star2", "LC_Star3"}) EXPECT_FALSE(imageShown(star)) << star;

    // The first leg's allowance; off level 1 the clock may run from the start.
    EXPECT_EQ(text("LevelTimer"), "01:15");
    EXPECT_TRUE(timer().isStartUpdate);

    // Train number 3 is the third template, spawned at the level's TrainPos.
    ASSERT_NE(manager()._CurrentTrainObject, nullptr);
    EXPECT_EQ(manager()._CurrentTrainObject->name(), "Train3");
    EXPECT_TRUE(manager()._CurrentTrainObject->activeInHierarchy());
    EXPECT_EQ(manager()._CurrentTrainObject->transform().position(), engine::Vec3(5, 0, 7));
    EXPECT_EQ(TrainMovementScript::Instance, manager()._CurrentTrainObject->getComponent<TrainMovementScript>());
    // The speed limit read-out is checked only after one more frame, once the spawned train has
    // been through an update.
    frame();
    EXPECT_EQ(text("MaxSpeedText"), "10");
    EXPECT_EQ(started("crowd"), 1);

    // The throttle is locked for the first five seconds.
    EXPECT_FALSE(throttle().enabled());
    // With the three frames already run this makes 317, or 4.95 s, just short of the five seconds.
    // The 0.1 s that follows is seven frames and takes it past them.
    run(4.9);
    EXPECT_FALSE(throttle().enabled());
    run(0.1);
    EXPECT_TRUE(throttle().enabled());
}

TEST_F(Session, NoLevelObjectOfTheLevelsNameLeavesNothingToPlay) {
    // The current level is 7 but only levels 1 and 2 exist. Both must still be switched off, and
    // start-up must get by without level data or a train.
    load(7, {{.level = 1}, {.level = 2}});
    EXPECT_FALSE(object("Level1").activeSelf());
    EXPECT_FALSE(object("Level2").activeSelf());
    EXPECT_EQ(manager()._scrLevelData, nullptr);
    EXPECT_EQ(manager()._CurrentTrainObject, nullptr);
    // With no allowance the clock is out at once.
    startDriving();
    // Long enough for the clock to fail the level and for the panel, which follows half a second
    // later, to get its title.
    run(1);
    EXPECT_EQ(G::mGameState, State::LevelFailed);
    EXPECT_EQ(text("LF_Title"), "Time Out !");
}

TEST_F(Session, PauseTakesHoldAfterEightTenthsOfASecondAndResumeUndoesIt) {
    load({.level = 2, .legSeconds = {120}});
    startDriving();
    // One second of 120 leaves 119, which reads 01:59.
    run(1);
    EXPECT_EQ(text("LevelTimer"), "01:59");

    const int clicks = started("click");
    click("GamePlayUICanvas", "PauseButton");
    EXPECT_EQ(started("click"), clicks + 1);
    // While the panel opens the state is Station, not yet Pause. That already stops the clock, and
    // it is also how the panel's buttons know to wait.
    EXPECT_EQ(G::mGameState, State::Station);
    EXPECT_TRUE(canvasShown("PausePopUp"));
    EXPECT_FALSE(canvasShown("GamePlayUICanvas"));

    // While the panel opens its buttons do nothing.
    run(0.5);
    click("PausePopUp", "Resume");
    click("PausePopUp", "Retry");
    EXPECT_EQ(G::mGameState, State::Station);
    // Still the value it has after a reset: the early "Retry" did not choose a scene to go to.
    EXPECT_EQ(G::sSceneToBeLoaded, "MenuScene");

    // The two runs are 32 and 20 frames, 0.8125 s together, just past the eight tenths.
    run(0.3);
    EXPECT_EQ(G::mGameState, State::Pause);
    EXPECT_EQ(timeScale(), 0);
    // Frames go on but game time is scaled to zero, so five seconds of them take nothing off the
    // clock.
    run(5);
    EXPECT_EQ(text("LevelTimer"), "01:59");

    click("PausePopUp", "Resume");
    EXPECT_EQ(G::mGameState, State::GamePlay);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(canvasShown("GamePlayUICanvas"));
    EXPECT_FALSE(canvasShown("PausePopUp"));
    run(1);
    EXPECT_EQ(text("LevelTimer"), "01:58");
}

// A tutorial volume reached in the moment between the pause button and the
// halt waits for the pause to end; the player can always get back to driving.
TEST_F(Session, ATutorialVolumeReachedWhileThePauseOpensHaltsOnlyAfterResume) {
    using Ins = e_INSTRUCTION_STATE;
    struct Case {
        Ins reached;
        Ins shown;
        const char* resume;  // the button that ends the instruction
    };
    // The two direction volumes differ only in the side asked for, so both show the common
    // ChangeDirection instruction. The others show as themselves.
    const Case cases[] = {
        {Ins::SpeedLimit, Ins::SpeedLimit, "InsOkButton"},
        {Ins::Horn, Ins::Horn, "InsOkButton"},
        {Ins::ChangeDirection_Left, Ins::ChangeDirection, "Halt"},
        {Ins::ChangeDirection_Right, Ins::ChangeDirection, "Halt"},
        {Ins::Break, Ins::Break, "Halt"},
        {Ins::Signals, Ins::Signals, "Halt"},
    };
    // Loaded once for the whole table, so each case must bring the game back to driving or the
    // next one fails.
    load({.level = 2});
    startDriving();
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.reached));
        click("GamePlayUICanvas", "PauseButton");
        run(0.5);
        // Half a second into the opening: the pause has been asked for but will not take hold for
        // another 0.3 s, so the volume must not start a halt of its own.
        manager().SetInstructionVisibleOnTrigger(c.reached);
        run(1);
        EXPECT_EQ(G::mGameState, State::Pause);
        EXPECT_EQ(G::mInsState, Ins::NoInstruction) << "nothing shows behind the panel";
        EXPECT_TRUE(canvasShown("PausePopUp"));

        click("PausePopUp", "Resume");
        EXPECT_TRUE(canvasShown("GamePlayUICanvas"));
        EXPECT_EQ(G::mInsState, c.shown);
        // The halt comes 0.2 s after its instruction shows, and that wait begins only now, after
        // the resume.
        run(0.25);
        EXPECT_EQ(G::mGameState, State::Instruction);
        EXPECT_EQ(timeScale(), 0);
        click("GamePlayUICanvas", c.resume);
        EXPECT_EQ(G::mGameState, State::GamePlay);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(G::mInsState, Ins::NoInstruction);
        // Long enough for a second halt, if the one from before the pause were still waiting, to
        // stop the game again.
        run(2);
        EXPECT_EQ(G::mGameState, State::GamePlay) << "no halt is left over";
    }
}

// The other order: a pause asked for while a tutorial halt is on its way
// takes over, and the instruction comes back after it.
TEST_F(Session, APauseWhileATutorialHaltIsOnItsWayBringsTheInstructionBackAfterIt) {
    load({.level = 2});
    startDriving();
    manager().SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::Horn);
    click("GamePlayUICanvas", "PauseButton");
    EXPECT_FALSE(canvasShown("PausePopUp")) << "the button does nothing while an instruction shows";
    manager().EnablePausePopUp();  // however it gets there
    // The tutorial halt would be due after 0.2 s and the pause after 0.8 s. The state must end as
    // Pause, with the first halt dropped and not merely overtaken.
    run(1);
    EXPECT_EQ(G::mGameState, State::Pause);
    click("PausePopUp", "Resume");
    run(0.25);
    EXPECT_EQ(G::mGameState, State::Instruction);
    EXPECT_EQ(G::mInsState, e_INSTRUCTION_STATE::Horn);
    click("GamePlayUICanvas", "InsOkButton");
    EXPECT_EQ(G::mGameState, State::GamePlay);
    run(2);
    EXPECT_EQ(G::mGameState, State::GamePlay);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(Session, PausePanelRetryAndHomeLeaveThroughTheLoadingSceneAtFullSpeed) {
    struct Case {
        const char* button;
        const char* chosenTheme;  // by the level selection
        const char* target;
    };
    const Case cases[] = {
        {"Retry", "OtherTheme", "OtherTheme"},
        {"Retry", "", ""},  // no choice recorded: the loading scene stays put
        {"Home", "OtherTheme", "Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.chosenTheme);
        // The scene to load and the chosen theme are global, so without a reset one case's target
        // could pass for the next one's.
        resetSharedState();
        LevelSelectionRecord::PlayingTheme = c.chosenTheme;
        rt.time().timeScale = 1;
        load({.level = 2});
        startDriving();
        click("GamePlayUICanvas", "PauseButton");
        run(1);
        ASSERT_EQ(timeScale(), 0);
        click("PausePopUp", c.button);
        // A time scale left at zero would go with the player into the next scene, since it belongs
        // to the runtime and not to the level.
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(G::sSceneToBeLoaded, c.target);
        // A scene change asked for in a click takes effect with the next frame.
        frame();
        EXPECT_EQ(rt.activeScene().name(), "LoadingScene");
    }
}

TEST_F(Session, ClockBlinksInTheLastFiveSecondsAndRunsOutAsTimeOut) {
    load({.level = 2, .legSeconds = {8}});
    startDriving();
    // Frames of a 64th add up without error, so the times below are exact: 5.5 s are left here,
    // then 5, 4 and 3. The colour changes on each whole second from five down, starting with the
    // alert colour.
    run(2.5);
    EXPECT_EQ(textColor("LevelTimer"), kBase);
    run(0.5);  // 5.0 left
    EXPECT_EQ(textColor("LevelTimer"), kAlert);
    run(1);  // 4.0
    EXPECT_EQ(textColor("LevelTimer"), kBase);
    run(1);  // 3.0
    EXPECT_EQ(textColor("LevelTimer"), kAlert);
    EXPECT_EQ(text("LevelTimer"), "00:03");

    run(3);  // exactly 0 left: not yet out
    EXPECT_EQ(G::mGameState, State::GamePlay);
    // The clock fails the level only below zero. One more frame brings it to -1/64 s, while the
    // text is held at 00:00.
    frame();
    EXPECT_EQ(G::mGameState, State::LevelFailed);
    EXPECT_EQ(text("LevelTimer"), "00:00");
    EXPECT_TRUE(manager().mb_IsBreak);
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::CrashView);
    // The sound, the brake and the crash camera come in the same frame as the failure; the panel
    // waits another half second.
    EXPECT_EQ(started("failed"), 1);
    EXPECT_FALSE(canvasShown("LevelFailed"));

    run(0.5);
    EXPECT_TRUE(canvasShown("LevelFailed"));
    EXPECT_FALSE(canvasShown("GamePlayUICanvas"));
    EXPECT_EQ(text("LF_Title"), "Time Out !");
    EXPECT_EQ(manager()._ExitState, State::LevelFailed);
    // A failed level saves nothing.
    EXPECT_FALSE(store().hasKey(G::sTotalCoinsAvaliable));
    EXPECT_FALSE(store().hasKey(kTotalLevelsToUnlockKey));
}

TEST_F(Session, FailureTitleNamesTheCause) {
    for (bool crashed : {true, false}) {
        SCOPED_TRACE(crashed);
        resetSharedState();
        load({.level = 2});
        startDriving();
        // OnLevelFailed acts only if the state already says so. The cause comes from mb_isCrashed
        // alone, so without a crash the title falls back to the time-out.
        G::mGameState = State::LevelFailed;
        manager().mb_isCrashed = crashed;
        manager().OnLevelFailed();
        run(0.5);
        EXPECT_EQ(text("LF_Title"), crashed ? "Crashed !" : "Time Out !");
    }
}

TEST_F(Session, FailureIsIgnoredUnlessTheCallerSetTheState) {
    load({.level = 2});
    startDriving();
    manager().OnLevelFailed();
    // Longer than the panel's half-second delay, so a failure that was wrongly accepted would show
    // by now.
    run(1);
    EXPECT_EQ(G::mGameState, State::GamePlay);
    EXPECT_FALSE(canvasShown("LevelFailed"));
    EXPECT_FALSE(manager().mb_IsBreak);
}

TEST_F(Session, StationStopsLeadToTheNextLegAndTheLastToCompletion) {
    load({.level = 5, .stops = 2, .legSeconds = {30, 60}, .maxCoins = 1000, .maxXP = 900});
    startDriving();
    // Of 900 XP, 800 lies between the thresholds of 765 and 900, so this run is worth two stars
    // and 85 % of 1000 coins, 850.
    manager().mi_XPPoint = 800;
    manager().calculateStarsCountInUpdate();
    // Three of the first leg's 30 seconds are left, inside the blinking stretch, so the test can
    // see that the next leg restores the normal colour.
    run(27);
    EXPECT_EQ(textColor("LevelTimer"), kAlert);

    manager().OnStationStop();
    EXPECT_EQ(G::mGameState, State::Station);
    EXPECT_EQ(text("WarningText"), "Station Reached");
    EXPECT_EQ(textColor("WarningText"), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::StationView);

    // The clock stands still during the stop.
    run(5.9);
    // The stop lasts six seconds, and the test looks just before and just after the end: 378
    // frames are 5.9 s and seven more pass the mark.
    EXPECT_EQ(G::mGameState, State::Station);
    EXPECT_EQ(text("LevelTimer"), "00:03");
    run(0.1);
    EXPECT_EQ(G::mGameState, State::GamePlay);
    // The second leg's own 60 s; the three seconds left over from the first are not added.
    EXPECT_EQ(text("LevelTimer"), "01:00");
    EXPECT_EQ(textColor("LevelTimer"), kBase);
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::FreeHandView);
    EXPECT_FALSE(stationTriggers[0]->enabled());
    EXPECT_FALSE(roadBlockers[0]->activeSelf());
    EXPECT_TRUE(roadBlockers[1]->activeSelf());
    EXPECT_EQ(manager()._iStationNo, 1);

    // The message and the exchange of station objects come a second after driving resumes.
    run(1);
    EXPECT_EQ(text("WarningText"), "Go Ahead for Next Station");
    EXPECT_FALSE(object("Station1").activeSelf());
    EXPECT_TRUE(object("Station2").activeSelf());

    run(10);
    manager().OnStationStop();
    run(5.9);
    EXPECT_EQ(G::mGameState, State::Station);
    // Arriving at the last stop saves nothing yet. The result is written when the stop's six
    // seconds are over and the level is complete.
    EXPECT_FALSE(store().hasKey(G::sTotalCoinsAvaliable));
    run(0.1);
    EXPECT_EQ(G::mGameState, State::LevelComplete);
    EXPECT_EQ(started("complete"), 1);
    EXPECT_TRUE(canvasShown("LevelComplete"));
    EXPECT_FALSE(canvasShown("GamePlayUICanvas"));
    EXPECT_EQ(store().getInt(starsGainedInLevelKey(5)), 2);
    EXPECT_EQ(store().getInt(G::sTotalStarsGained), 2);
    EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), 850);
    EXPECT_EQ(store().getInt(G::sTotalScoreInGame), 850);
    EXPECT_EQ(store().getInt(kTotalLevelsToUnlockKey), 6);
    // The global copy agrees with the number just stored.
    EXPECT_EQ(G::iNextLevelToUnlock, 6);
    // Opening level 6 is the gate's business.
    EXPECT_FALSE(store().hasKey(G::sTotalUnlockedLevels));

    // The panel's figures follow half a second later.
    EXPECT_EQ(text("LC_XPEarned"), "");
    run(0.5);
    EXPECT_EQ(text("LC_XPEarned"), "800");
    EXPECT_EQ(text("LC_RewardEarned"), "850");
    EXPECT_TRUE(imageShown("LC_Star1"));
    EXPECT_TRUE(imageShown("LC_Star2"));
    EXPECT_FALSE(imageShown("LC_Star3"));
    // The stars grow into place, and a fifth of a second after the figures appear the first has
    // reached full size.
    run(0.2);
    EXPECT_EQ(object("LC_Star1").transform().localScale(), engine::Vec3(1));
}

TEST_F(Session, CompletionKeepsTheBestStarsButPaysEveryRun) {
    struct Case {
        int storedStars, storedCoins, xp;
        int stars, coins, total;
    };
    // The second row starts with 100 coins and gains 500 for one star. The third keeps its three
    // stars although 800 XP earns only two, and is still paid 850. In the last, 100 XP earns no
    // star, so nothing is paid and the stored two stay.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},        {0, 100, 450, 1, 600, 1}, {3, 5000, 800, 3, 5850, 3},
        {1, 0, 900, 3, 1000, 3},   {2, 0, 100, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.storedStars << " stars, " << c.xp << " XP");
        resetSharedState();
        // Each case needs an empty store, because the stars, coins and totals of the previous run
        // would count towards this one.
        prefs.use(std::make_unique<engine::MemoryPreferenceStore>());
        store().setInt(starsGainedInLevelKey(5), c.storedStars);
        store().setInt(G::sTotalCoinsAvaliable, c.storedCoins);
        load({.level = 5, .stops = 1, .maxCoins = 1000, .maxXP = 900});
        startDriving();
        manager().mi_XPPoint = c.xp;
        manager().calculateStarsCountInUpdate();
        manager().OnStationStop();
        // Six seconds of stop and then half a second more, by when the result has been saved and
        // the panel filled.
        run(6.5);
        EXPECT_EQ(store().getInt(starsGainedInLevelKey(5)), c.stars);
        EXPECT_EQ(store().getInt(G::sTotalStarsGained), c.total);
        EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), c.coins);
    }
}

// A full disk at the end of a level: nothing of the result is saved, the
// panel says so, and it is saved whole once the store takes writes again.
TEST_F(Session, AResultTheStoreRefusesIsSavedWholeLaterOrNotAtAll) {
    engine::Log::setEcho(false);
    auto memory = std::make_unique<engine::MemoryPreferenceStore>();
    // Taken before the pointer is moved. The store object itself does not move, so the test can go
    // on switching its failures while the preferences own it.
    engine::MemoryPreferenceStore& disk = *memory;
    prefs.use(std::move(memory));
    store().setInt(G::sTotalCoinsAvaliable, 100);
    load({.level = 5, .stops = 1, .maxCoins = 1000, .maxXP = 900});
    startDriving();
    manager().mi_XPPoint = 900;
    manager().calculateStarsCountInUpdate();
    // Only after the starting balance is set, as that write has to succeed.
    disk.failSaves(true);
    manager().OnStationStop();
    run(6.5);
    ASSERT_EQ(G::mGameState, State::LevelComplete);
    EXPECT_EQ(text("LC_SaveNotice"), "Progress could not be saved. Trying again...");
    EXPECT_FALSE(store().hasKey(starsGainedInLevelKey(5)));
    // The balance still reads 100, so a refused save does not leave the new coins behind in memory
    // either.
    EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), 100);
    EXPECT_FALSE(store().hasKey(kTotalLevelsToUnlockKey));

    disk.failSaves(false);
    // Covers at least one further attempt, which the game makes without the player doing anything.
    run(3.5);
    EXPECT_EQ(text("LC_SaveNotice"), "Progress saved.");
    EXPECT_EQ(store().getInt(starsGainedInLevelKey(5)), 3);
    EXPECT_EQ(store().getInt(G::sTotalStarsGained), 3);
    // The 100 coins from before plus the 1000 earned. The score had no earlier value, so it holds
    // just the 1000.
    EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), 1100);
    EXPECT_EQ(store().getInt(G::sTotalScoreInGame), 1000);
    EXPECT_EQ(store().getInt(kTotalLevelsToUnlockKey), 6);
    // Another wait as long as the one that brought the retry: a retry still running would pay the
    // 1000 a second time.
    run(3.5);
    EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), 1100) << "saved once, paid once";
    engine::Log::setEcho(true);
}

TEST_F(Session, CoinsStopAtTheLargestBalanceRatherThanWrapping) {
    // Only 647 below the largest int, so the 1000 coins of this level do not fit. The score starts
    // at nothing and still takes all of them.
    store().setInt(G::sTotalCoinsAvaliable, 2147483000);
    // With no XP target all the thresholds are zero, so three stars and the full reward come
    // without any driving.
    load({.level = 5, .stops = 1, .maxCoins = 1000, .maxXP = 0});
    startDriving();
    manager().calculateStarsCountInUpdate();
    manager().OnStationStop();
    run(6.5);
    EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), 2147483647);
    EXPECT_EQ(store().getInt(G::sTotalScoreInGame), 1000);
}

TEST_F(Session, LastLevelUnlocksItselfAndNextLevelWrapsToTheFirst) {
    // The run ends with no XP and so no star, yet the level counts as complete: unlocking depends
    // on finishing, not on stars.
    load({.level = 50, .stops = 1});
    startDriving();
    manager().OnStationStop();
    run(6.5);
    ASSERT_EQ(G::mGameState, State::LevelComplete);
    // There is no level 51 to open, so the number stays at the level just played.
    EXPECT_EQ(store().getInt(kTotalLevelsToUnlockKey), 50);

    const int clicks = started("click");
    click("LevelComplete", "NextLevel");
    EXPECT_EQ(started("click"), clicks + 1);
    EXPECT_EQ(G::iCurrentLevel, 1);
    // The next level is reached by way of the train selection, with the loading scene in between.
    EXPECT_EQ(G::sSceneToBeLoaded, "TrainSelection");
    frame();
    EXPECT_EQ(rt.activeScene().name(), "LoadingScene");
}

TEST_F(Session, PassengersWalkToTheNearestDoorAndAreHiddenTwelveSecondsLater) {
    // Three stops, so this one is not the last and the level goes on while the passengers are
    // watched.
    load({.level = 2, .stops = 3});
    engine::GameObject& doorA = rt.createObject("DoorA");
    doorA.transform().setPosition({0, 0, 0});
    engine::GameObject& doorB = rt.createObject("DoorB");
    doorB.transform().setPosition({10, 0, 0});
    train()._RightSideDoorPoints = {&doorA, &doorB};
    engine::GameObject& near = rt.createObject("Near");
    // 5.4 m from door B but 9.4 m from door A, so the nearest door is plainly B.
    near.transform().setPosition({8, 0, 5});
    engine::GameObject& far = rt.createObject("Far");
    // Too far out to take part: it must stay where it is, and yet be hidden with the others of its
    // platform.
    far.transform().setPosition({2000, 0, 0});
    engine::GameObject& left = rt.createObject("LeftPlatform");
    // The left platform's people come first, then the right's. With the station on the right, only
    // the second list and the right-side doors are used.
    manager()._StationCharacters = {StationCharacters{{&left}, {&near, &far}}};
    manager().mb_IsStationLeftSide = false;
    startDriving();

    manager().OnStationStop();
    run(6.2);
    EXPECT_NEAR(glm::distance(near.transform().position(), doorB.transform().position()), 0, 1e-3);
    EXPECT_EQ(far.transform().position(), engine::Vec3(2000, 0, 0));
    EXPECT_TRUE(near.activeSelf());
    // Brings the time since the stop to 12.2 s, just past the moment of hiding.
    run(6);
    EXPECT_FALSE(near.activeSelf());
    EXPECT_FALSE(far.activeSelf());
    EXPECT_TRUE(left.activeSelf());
}

TEST_F(Session, LevelOneTutorialWalksThroughTheControlsBeforeTheClockStarts) {
    load({.level = 1, .legSeconds = {90}});
    startDriving();
    // On level 1 the clock waits for the tutorial, where other levels let it run from the start.
    EXPECT_FALSE(timer().isStartUpdate);
    EXPECT_TRUE(manager().IsInstructionAvlaiable);
    EXPECT_EQ(G::mInsState, Ins::CameraButton);
    EXPECT_EQ(text("InstructionText"), InstructionHandler::CameraText_freeHandView);
    EXPECT_FALSE(imageShown("InsOkButton"));
    EXPECT_TRUE(imageShown("InsBG"));

    // Pause, light and horn do nothing while the tutorial runs.
    manager().mb_HornEnabled = true;
    click("GamePlayUICanvas", "PauseButton");
    click("GamePlayUICanvas", "Light");
    click("GamePlayUICanvas", "Horn");
    // Longer than the 0.8 s a pause needs to take hold, so an accepted click would show. The horn
    // zone was opened just before so that the horn, too, would have scored had it been allowed.
    run(1);
    EXPECT_EQ(G::mGameState, State::GamePlay);
    EXPECT_FALSE(manager().isLightsOn);
    EXPECT_EQ(manager().mi_XPPoint, 0);

    click("GamePlayUICanvas", "CameraButton");
    EXPECT_EQ(G::mInsState, Ins::CameraButton);
    EXPECT_EQ(text("InstructionText"), InstructionHandler::CameraText_DriverView);
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::DriverView);
    click("GamePlayUICanvas", "CameraButton");
    EXPECT_EQ(G::mInsState, Ins::TimeForLevels);
    // The second press goes straight back to the first view instead of on through the cycle, so
    // the tutorial goes on from the view it started with.
    EXPECT_EQ(manager().iCameraCurrentView, 0);
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::FreeHandView);
    EXPECT_TRUE(imageShown("InsOkButton"));

    const struct {
        Ins state;
        const std::string& text;
    } steps[] = {
        {Ins::SpeedLimit, InstructionHandler::SpeedLimiterText},
        {Ins::Speed, InstructionHandler::SpeedText},
        {Ins::XpPoints, InstructionHandler::XPText},
        {Ins::Accelration, InstructionHandler::AccelrationText},
    };
    // Every OK moves exactly one step and clicks once; a button bound twice would skip a text
    // here.
    for (const auto& step : steps) {
        const int clicks = started("click");
        click("GamePlayUICanvas", "InsOkButton");
        EXPECT_EQ(started("click"), clicks + 1);
        EXPECT_EQ(G::mInsState, step.state);
        EXPECT_EQ(text("InstructionText"), step.text);
    }
    EXPECT_FALSE(imageShown("InsOkButton"));

    // Together with the second above, this passes the five seconds for which the throttle is
    // locked after start-up.
    run(4);
    throttle().setValue(0.6f);
    frame();
    EXPECT_EQ(G::mInsState, Ins::Break);
    EXPECT_FLOAT_EQ(manager().f_DiffInSpeed, 0.6f);
    EXPECT_FALSE(imageShown("InsOkButton"));
    // The brake button's step.
    manager().ChangeInstructionState(Ins::Reverse);
    EXPECT_EQ(text("InstructionText"), InstructionHandler::ReverseText);

    run(2);
    // Still the full 90 s after more than seven seconds of play. OK on this last instruction ends
    // the tutorial and starts the clock, as the next second shows.
    EXPECT_EQ(text("LevelTimer"), "01:30");
    click("GamePlayUICanvas", "InsOkButton");
    EXPECT_EQ(G::mInsState, Ins::NoInstruction);
    EXPECT_FALSE(manager().IsInstructionAvlaiable);
    EXPECT_TRUE(timer().isStartUpdate);
    EXPECT_FALSE(imageShown("InsBG"));
    run(1);
    EXPECT_EQ(text("LevelTimer"), "01:29");
    click("GamePlayUICanvas", "PauseButton");
    EXPECT_EQ(G::mGameState, State::Station);
}

TEST_F(Session, LevelOneTutorialStartsWithTheFirstCameraTextWhateverCameBefore) {
    // Left over from an earlier level. The text depends on the sub-state as well, so the tutorial
    // has to set it itself and not rely on what it finds.
    G::mInsSubState = Ins::ChangeDirection_Left;
    load({.level = 1});
    startDriving();
    EXPECT_EQ(text("InstructionText"), InstructionHandler::CameraText_freeHandView);
}

TEST_F(Session, TriggerInstructionHaltsTheGameUntilHalt) {
    load({.level = 2});
    startDriving();
    manager().SetInstructionVisibleOnTrigger(Ins::ChangeDirection_Right);
    // The side is kept in the sub-state while the main state holds the common instruction; the
    // text is chosen from both.
    EXPECT_EQ(G::mInsSubState, Ins::ChangeDirection_Right);
    EXPECT_EQ(G::mInsState, Ins::ChangeDirection);
    EXPECT_EQ(text("InstructionText"), InstructionHandler::DirectionRightText);
    EXPECT_TRUE(imageShown("InsOkButton"));
    // The instruction shows at once but the game runs on for 0.2 s before it halts.
    EXPECT_EQ(G::mGameState, State::GamePlay);

    run(0.2);
    EXPECT_EQ(G::mGameState, State::Instruction);
    EXPECT_EQ(timeScale(), 0);
    // The swipe goes on while the game stands still.
    const float handX = object("InstructionHand").transform().position().x;
    run(0.5);
    // The hand therefore moves by real time and not by game time, which is scaled to zero here.
    EXPECT_NE(object("InstructionHand").transform().position().x, handX);

    click("GamePlayUICanvas", "Halt");
    EXPECT_EQ(G::mGameState, State::GamePlay);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(G::mInsState, Ins::NoInstruction);
    EXPECT_EQ(text("InstructionText"), "");
    EXPECT_FALSE(imageShown("InsBG"));
}

TEST_F(Session, TriggerInstructionTexts) {
    struct Case {
        Ins shown;
        e_INSTRUCTION_TRIGGER marker;
        const std::string& text;
        bool ok;
    };
    // The marker picks between texts for one instruction: with SpeedTrigger the speed limit shows
    // its trackside text in place of the one used in the tutorial.
    const Case cases[] = {
        {Ins::SpeedLimit, e_INSTRUCTION_TRIGGER::SpeedTrigger, InstructionHandler::SpeedLimiterTriggerText, true},
        {Ins::ChangeDirection_Left, e_INSTRUCTION_TRIGGER::NoTrigger, InstructionHandler::DirectionLeftText, true},
        {Ins::Horn, e_INSTRUCTION_TRIGGER::NoTrigger, InstructionHandler::HornText, true},
        // Drawn while still driving: left through "Halt", not OK.
        {Ins::Break, e_INSTRUCTION_TRIGGER::NoTrigger, InstructionHandler::BreakText, false},
        {Ins::Signals, e_INSTRUCTION_TRIGGER::NoTrigger, InstructionHandler::SignalBreakText, true},
    };
    load({.level = 2});
    startDriving();
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.shown));
        // Has to be set before the instruction is shown, because the text is chosen at that
        // moment.
        G::mInsTrigger = c.marker;
        manager().SetInstructionVisibleOnTrigger(c.shown);
        EXPECT_EQ(text("InstructionText"), c.text);
        EXPECT_EQ(imageShown("InsOkButton"), c.ok);
        run(0.25);
        ASSERT_EQ(G::mGameState, State::Instruction);
        click("GamePlayUICanvas", "Halt");
        EXPECT_EQ(G::mGameState, State::GamePlay);
    }
}

TEST_F(Session, HaltPendingWhenTheLevelEndsLeavesTheEndStanding) {
    load({.level = 2});
    startDriving();
    manager().SetInstructionVisibleOnTrigger(Ins::Signals);
    G::mGameState = State::LevelFailed;
    manager().mb_isCrashed = true;
    manager().OnLevelFailed();
    // Covers the halt's 0.2 s and the panel's half second. A halt that still took hold would set
    // the time scale to zero and replace LevelFailed with Instruction.
    run(0.6);
    EXPECT_EQ(G::mGameState, State::LevelFailed);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(canvasShown("LevelFailed"));
}

TEST_F(Session, SpeedReadOutAndEngineSounds) {
    load({.level = 2});
    startDriving();
    struct Step {
        float speed;
        int direction;
        const char* readOut;
        int slow, fast, idle;
    };
    // The counts are running totals. A sound starts only when the speed passes into another band:
    // 55 starts the fast one, 60 does not start it again, and 49 brings the slow one back. Idle
    // needs a stop after driving, so the first 0 is silent and the second 0 in a row adds nothing.
    const Step steps[] = {
        {0, 1, "0", 0, 0, 0},    {30, 1, "30", 1, 0, 0},   {55, 1, "55", 1, 1, 0},  {60, 1, "60", 1, 1, 0},
        {49, 1, "49", 2, 1, 0},  {0, 1, "0", 2, 1, 1},     {0, 1, "0", 2, 1, 1},    {12, -1, "R12", 3, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.readOut);
        drive(s.speed, 40);
        // Set before the frame, since the read-out puts an R in front of the speed when the
        // direction is -1.
        LevelEnabler::TrainDirection = s.direction;
        frame();
        EXPECT_EQ(text("SpeedText"), s.readOut);
        EXPECT_EQ(started("slow"), s.slow);
        EXPECT_EQ(started("fast"), s.fast);
        EXPECT_EQ(started("idle"), s.idle);
        EXPECT_EQ(textColor("SpeedText"), s.speed > 40 ? (engine::Color{1, 0, 0, 1}) : kBase);
    }
    // Backing up counts as done only when the train has come to a stop while still in reverse,
    // which the next frame brings about.
    EXPECT_FALSE(LevelEnabler::ReverseDone);
    drive(0);
    frame();
    EXPECT_EQ(text("SpeedText"), "R0");
    EXPECT_TRUE(LevelEnabler::ReverseDone);
}

TEST_F(Session, BrakingAtThirtyRestartsTheSlowSoundAtTheNextSpeedCheck) {
    load({.level = 2});
    startDriving();
    drive(30);
    frame();
    EXPECT_EQ(started("slow"), 1);
    SoundController::Instance->PlayBreakSound();
    // At a steady 30 another frame would start nothing. The brake sound makes the controller
    // forget which engine sound was playing, so the next check starts the slow one afresh.
    frame();
    EXPECT_EQ(started("slow"), 2);
}

TEST_F(Session, ThrottleInReverseNeverAsksForLessThanNothing) {
    load({.level = 2});
    startDriving();
    // Widened so that the slider can hold -0.5 at all.
    throttle().setRange(-1, 1);
    throttle().setValue(-0.5f);
    frame();
    EXPECT_FLOAT_EQ(manager().f_DiffInSpeed, -0.5f);
    LevelEnabler::TrainDirection = -1;
    frame();
    // Going forward a negative throttle is passed on as it is; in reverse the same position is
    // held at zero.
    EXPECT_FLOAT_EQ(manager().f_DiffInSpeed, 0);
}

TEST_F(Session, DrivingXPComesEverySecondWithinTheLimit) {
    struct Case {
        float speed;
        int limit;
        double seconds;
        int xp;
    };
    // Five XP for each full second at more than 10 and at most the limit: 11 under 40 for five
    // seconds gives 25, exactly 10 gives nothing, exactly 40 still pays and 45 does not. Less than
    // a full second pays nothing.
    const Case cases[] = {
        {30, 40, 10, 50}, {8, 40, 10, 0}, {45, 40, 10, 0}, {10, 40, 5, 0}, {11, 40, 5, 25}, {40, 40, 2, 10},
        {30, 40, 0.9, 0},
    };
    load({.level = 2});
    startDriving();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " under " << c.limit << " for " << c.seconds << " s");
        manager().mi_XPPoint = 0;
        // The timer carries part seconds over, so it is cleared with the score or one case's
        // remainder would pay out in the next.
        manager().mf_TimerToCalculateXP = 0;
        drive(c.speed, c.limit);
        run(c.seconds);
        EXPECT_EQ(manager().mi_XPPoint, c.xp);
    }
}

// Each award keeps what its second ran over, so frames that do not divide a
// second (a 60th does not in binary) still give exactly five a second.
TEST_F(Session, DrivingXPIsFiveASecondAtAnyFrameRate) {
    load({.level = 2});
    startDriving();
    for (const float fps : {60.0f, 144.0f, 30.0f}) {
        SCOPED_TRACE(::testing::Message() << fps << " frames a second");
        manager().mi_XPPoint = 0;
        manager().mf_TimerToCalculateXP = 0;
        drive(30);
        // Sixty seconds should give 60 x 5 = 300. The one extra frame makes up for frame times
        // whose sum falls just short of the last full second, and is far too short to earn another
        // award.
        for (int f = 0; f < static_cast<int>(60 * fps) + 1; ++f) rt.frame(1 / fps);
        EXPECT_EQ(manager().mi_XPPoint, 300);
    }
}

TEST_F(Session, DrivingXPMissedWhileTooSlowComesAsSoonAsTheSpeedIsRight) {
    load({.level = 2});
    startDriving();
    manager().mf_TimerToCalculateXP = 0;
    drive(8);
    // The timer fills up while the speed is wrong, so an award is due at the first right frame;
    // but only one, 5 XP and not 15.
    run(3);
    EXPECT_EQ(manager().mi_XPPoint, 0);
    drive(30);
    frame();
    EXPECT_EQ(manager().mi_XPPoint, 5);
    EXPECT_EQ(text("XPGained"), "5");
    run(1.0);
    EXPECT_EQ(manager().mi_XPPoint, 10) << "no back pay for the seconds too slow: the next award a second later";
}

TEST_F(Session, HornZoneScoresOnceOrCostsWhenLeftSilent) {
    load({.level = 2});
    startDriving();
    // Held through the zone: offered every frame, scored once, no penalty.
    manager().OnResetHornBool(true);
    // Only the first press inside the zone counts: ten of them give 250 in all, and closing the
    // zone after a press costs nothing.
    for (int i = 0; i < 10; ++i) manager().OnHornClick();
    manager().OnResetHornBool(false);
    EXPECT_EQ(manager().mi_XPPoint, 250);
    EXPECT_EQ(text("WarningText"), "+ 250XP");
    EXPECT_EQ(textColor("WarningText"), kBase);

    // Left silent: 100 off, never below nothing.
    manager().mi_XPPoint = 60;
    // Opening and closing without a press is the silent case. 60 less 100 stops at 0.
    manager().OnResetHornBool(true);
    manager().OnResetHornBool(false);
    EXPECT_EQ(manager().mi_XPPoint, 0);
    EXPECT_EQ(text("WarningText"), "- 100XP");
    EXPECT_EQ(textColor("WarningText"), (engine::Color{1, 0, 0, 1}));

    // Outside a zone the horn scores nothing.
    manager().OnHornClick();
    EXPECT_EQ(manager().mi_XPPoint, 0);

    // More than the penalty, so the full 100 comes off and 50 is left to show in the read-out.
    manager().mi_XPPoint = 150;
    manager().OnSignalBroke();
    EXPECT_EQ(manager().mi_XPPoint, 50);
    EXPECT_EQ(text("WarningText"), "Signal broke -100xp");
    EXPECT_EQ(text("XPGained"), "50");
}

TEST_F(Session, StarsRiseAndFallWithXPUntilThreeAreReached) {
    load({.level = 2, .maxXP = 900});
    startDriving();
    struct Step {
        int xp;
        bool s1, s2, s3;
    };
    // The thresholds are 450, 765 and 900. Falling from 800 to 700 takes the second star away
    // again, but once 900 has been reached even 100 XP leaves all three.
    const Step steps[] = {
        {500, true, false, false}, {800, true, true, false}, {700, true, false, false},
        {900, true, true, true},   {100, true, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.xp);
        manager().mi_XPPoint = s.xp;
        manager().calculateStarsCountInUpdate();
        EXPECT_EQ(imageShown("Star1"), s.s1);
        EXPECT_EQ(imageShown("Star2"), s.s2);
        EXPECT_EQ(imageShown("Star3"), s.s3);
    }
    EXPECT_EQ(manager().unlockedStars, 3);
}

TEST_F(Session, JunctionsSwitchInListOrderOnlyWhenPushedTheAskedWay) {
    load({.level = 2});
    startDriving();
    auto board = [&](size_t i) { return junctions[i]->transform().child(0)->gameObject().activeSelf(); };

    // Arms the next junction in the list and says which way the player has to push.
    manager().ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Right);
    junctionSlider().setValue(-0.5f);
    frame();
    EXPECT_TRUE(board(0));
    EXPECT_EQ(manager().mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
    // The right way but too small a push to count, so the board stays up and the request stays
    // open.
    junctionSlider().setValue(0.05f);
    frame();
    EXPECT_TRUE(board(0));
    junctionSlider().setValue(0.5f);
    frame();
    EXPECT_FALSE(board(0));
    EXPECT_EQ(manager().mDirectionToChange, eDIRECTION_TO_CHANGE::None);
    // The index moves on only when a junction is switched, so it always names the next one to be
    // used.
    EXPECT_EQ(manager().mi_DirectionChangeArrayVal, 1);

    // A junction passed without a switch keeps its place in the list.
    manager().ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);
    // Leaves the second junction unswitched. The index is still 1, so asking again offers the same
    // junction.
    manager().ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::None);
    manager().ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);
    junctionSlider().setValue(-0.5f);
    frame();
    EXPECT_FALSE(board(1));
    EXPECT_EQ(manager().mi_DirectionChangeArrayVal, 2);

    // Past the end of the list nothing happens.
    manager().ResetDirectionChangeValue(eDIRECTION_TO_CHANGE::Left);
    frame();
    // Both junctions are used up. The request stays at Left although the slider is still pushed
    // that way, with no junction left to switch.
    EXPECT_EQ(manager().mi_DirectionChangeArrayVal, 2);
    EXPECT_EQ(manager().mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
}

TEST_F(Session, CameraButtonCyclesTheViewsExceptInAStaticCameraZone) {
    load({.level = 2});
    startDriving();
    // Four views and then the first of them again. FreeHandView is index 0, where driving starts,
    // so the first press already gives index 1.
    const e_CAMERA_MODE cycle[] = {e_CAMERA_MODE::DriverView, e_CAMERA_MODE::StationView,
                                   e_CAMERA_MODE::TrainFullView, e_CAMERA_MODE::FreeHandView,
                                   e_CAMERA_MODE::DriverView};
    for (e_CAMERA_MODE mode : cycle) {
        click("GamePlayUICanvas", "CameraButton");
        EXPECT_EQ(G::mCameraMode, mode);
    }
    manager().OnStaticCameraEntry(nullptr);
    // Ignored inside the zone: the index does not move either, so the player's own choice is still
    // known on the way out.
    click("GamePlayUICanvas", "CameraButton");
    EXPECT_EQ(manager().iCameraCurrentView, 1);
    // Stands for the view such a zone puts up. Leaving restores the mode from the index, and the
    // next press carries on from there.
    G::mCameraMode = e_CAMERA_MODE::BridgeView_1;
    manager().OnStaticCameraExit();
    EXPECT_EQ(manager().iCameraCurrentView, 1);
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::DriverView);
    click("GamePlayUICanvas", "CameraButton");
    EXPECT_EQ(G::mCameraMode, e_CAMERA_MODE::StationView);
}

TEST_F(Session, MessageLineRisesAndASecondMessageGoesWithTheFirstOnesTime) {
    load({.level = 2});
    startDriving();
    engine::Transform& line = object("WarningText").transform();
    const float home = line.position().y;
    manager().SetWarningText("first", {1, 1, 1, 1}, 0);
    run(0.75);
    // The line rises 200 in about three quarters of a second, then starts again from home for the
    // second message.
    EXPECT_NEAR(line.position().y, home + 200, 10);
    manager().SetWarningText("second", {1, 1, 1, 1}, 0);
    EXPECT_NEAR(line.position().y, home, 1e-3);
    // One and a half seconds after the first message but only 0.75 after the second: the first
    // one's clearing takes the second along with it.
    run(0.75);
    EXPECT_EQ(text("WarningText"), "");
}

TEST_F(Session, LightsToggleFromTheLightButton) {
    load({.level = 2});
    // Outside the level 1 tutorial, where the same button does nothing.
    startDriving();
    click("GamePlayUICanvas", "Light");
    EXPECT_TRUE(manager().isLightsOn);
    click("GamePlayUICanvas", "Light");
    EXPECT_FALSE(manager().isLightsOn);
}

TEST_F(Session, EveryGameplayButtonIsBoundToOneRouter) {
    load({.level = 2});
    const struct {
        const char* panel;
        const char* name;
    } buttons[] = {
        {"GamePlayUICanvas", "CameraButton"}, {"GamePlayUICanvas", "Horn"},     {"GamePlayUICanvas", "PauseButton"},
        {"GamePlayUICanvas", "Light"},        {"GamePlayUICanvas", "Halt"},     {"GamePlayUICanvas", "InsOkButton"},
        {"GamePlayUICanvas", "Sound"},
        {"PausePopUp", "Resume"},             {"PausePopUp", "Retry"},          {"PausePopUp", "Home"},
        {"PausePopUp", "Sound"},              {"PausePopUp", "MoreGames"},      {"LevelComplete", "NextLevel"},
        {"LevelComplete", "Retry"},           {"LevelComplete", "Home"},        {"LevelComplete", "MoreGames"},
        {"LevelFailed", "Retry"},             {"LevelFailed", "Home"},          {"LevelFailed", "MoreGames"},
    };
    // Exactly one listener: with none the button would be dead, and with two a single press would
    // toggle the light or the sound twice and seem to do nothing.
    for (const auto& b : buttons) EXPECT_EQ(button(b.panel, b.name).onClick.size(), 1u) << b.panel << "/" << b.name;
}

TEST_F(Session, SoundButtonTogglesTheSavedSwitch) {
    load({.level = 2});
    startDriving();
    click("GamePlayUICanvas", "Sound");
    // The saved value is 1 for sound off, as the master volume of 0 below shows. A store without
    // the key counts as sound on, so the first press writes 1.
    EXPECT_EQ(store().getInt(G::sSoundsString), 1) << "while driving, from the head-up display";
    click("GamePlayUICanvas", "Sound");
    EXPECT_EQ(store().getInt(G::sSoundsString), 0);
    click("GamePlayUICanvas", "PauseButton");
    // The panel's buttons answer only when the pause has taken hold, after 0.8 s.
    run(1);
    click("PausePopUp", "Sound");
    EXPECT_EQ(store().getInt(G::sSoundsString), 1);
    EXPECT_EQ(audio->masterVolume(), 0);
    click("PausePopUp", "Sound");
    EXPECT_EQ(store().getInt(G::sSoundsString), 0);
}

// Compares every entry with every other, because a name such as "Retry" stands on several panels
// and must lead to the same place from each of them.
TEST(GameplayButtons, EachButtonNameHasOneRouter) {
    for (const GameplayButton& a : gameplayButtons()) {
        for (const GameplayButton& b : gameplayButtons()) {
            if (a.name == b.name) {
                EXPECT_EQ(a.router, b.router) << a.name;
            }
        }
        EXPECT_NE(a.action, nullptr) << a.name;
    }
}

TEST_F(Session, BackKeyIsIgnoredInEveryState) {
    load({.level = 2});
    for (State s : {State::InitialDelay, State::GamePlay, State::LevelComplete, State::LevelFailed, State::Pause,
                    State::Station, State::Instruction}) {
        SCOPED_TRACE(enumName(s));
        // Set directly, so the table needs no playing through to reach each state.
        G::mGameState = s;
        const int clicks = started("click");
        manager().OnButtonClick("ZarnBackButton");
        // Sent to both routers, since either of them could be the one that takes the key.
        enabler().OnButtonClick("ZarnBackButton");
        // A scene change would only show after a frame.
        frame();
        EXPECT_EQ(G::mGameState, s);
        EXPECT_EQ(started("click"), clicks);
        EXPECT_EQ(rt.activeScene().name(), kScene);
    }
}

TEST(PathEnabler, OnlyTheLocomotiveSwitchesTheTrackSections) {
    engine::Runtime rt;
    engine::GameObject& on = rt.createObject("Branch");
    on.setActive(false);
    engine::GameObject& off = rt.createObject("Main");
    auto& paths = rt.createObject("PathSwitch").addComponent<PathEnabler_qov>();
    paths.EnablePaths = {&on};
    paths.DisablePaths = {&off};
    // The two colliders differ only in the names of their objects, so the name decides which of
    // them switches the track.
    auto& carriage = rt.createObject("Carriage").addComponent<engine::BoxCollider>();
    auto& engineCollider = rt.createObject("Engine").addComponent<engine::BoxCollider>();

    // Called directly, with no physics step, so each pass is exactly one call.
    paths.onTriggerEnter(carriage);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    paths.onTriggerEnter(engineCollider);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    // Again on every pass.
    on.setActive(false);
    off.setActive(true);
    // The sections were put back by hand, so this shows that the switch is not used up by its
    // first pass.
    paths.onTriggerEnter(engineCollider);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
}

}  // namespace
}  // namespace railhop
