/*
 * Tests the level page: XP targets, time text and theme pictures as plain calls, then the map
 * itself in a small scene run frame by frame. The fixture's build() loads that scene, and the
 * tests drive it through stored preferences, scripted input and direct calls on the handler and
 * the camera. An unlocked-level count has to be stored before build(true), because the handler
 * uses it as the page is entered. Camera tests take build(false) and set
 * LevelSelectionHandler::Instance and mPopUpState by hand, since the popup state decides whether
 * input may move the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/shared_state.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/prefs/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/frontend/level_details_in_level_selection.h"
#include "game/frontend/level_selection_camera.h"
#include "game/frontend/level_selection_handler.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {


// Both shares are rounded up, not to the nearest: 85% of 333 is 283.05 and gives 284, and half of
// it, 166.5, gives 167. Where the share is whole, as 1360 is for 1600, rounding must add nothing,
// so a product that lands a hair above the whole number would fail here.
TEST(LevelDetailsTest, XPTargetsAreHalfAndEightyFivePercentRoundedUpAndTheWhole) {
    struct Case {
        int total, one, two, three;
    };
    for (const Case c : {Case{100, 50, 85, 100}, Case{150, 75, 128, 150}, Case{333, 167, 284, 333},
                         Case{0, 0, 0, 0}, Case{1600, 800, 1360, 1600}}) {
        LevelDetailsInLevelSelection details;
        details.mi_XPTotal = c.total;
        details.CalculateXPTargets();
        EXPECT_EQ(details.mi_XP1, c.one) << c.total;
        EXPECT_EQ(details.mi_XP2, c.two) << c.total;
        EXPECT_EQ(details.mi_XP3, c.three) << c.total;
    }
}

// 125 splits into 2 * 60 + 5. Both parts are padded to two digits, but minutes are neither cut to
// two nor carried into hours: 6000 seconds read as 100:00.
TEST(LevelSelectionTextTest, TimeLimitsReadAsMinutesAndSecondsOfTwoDigitsEach) {
    EXPECT_EQ(minutesAndSeconds(59), "00:59");
    EXPECT_EQ(minutesAndSeconds(125), "02:05");
    EXPECT_EQ(minutesAndSeconds(600), "10:00");
    EXPECT_EQ(minutesAndSeconds(6000), "100:00");
}

TEST(LevelSelectionTextTest, ThemePicturesFollowTheirOwnTable) {
    // A row's position is the index expected for the levels in it, so level 1 gives 0 and level 10
    // gives 9.
    const std::vector<std::vector<int>> byPicture{
        {1, 11, 21, 31, 36, 44, 48, 49}, {3, 16, 26, 39, 46}, {4, 12, 24, 34, 38, 47}, {8, 19, 28, 43},
        {2, 13, 22, 32, 37, 42},         {7, 18, 27},         {5, 15, 25, 35, 40},     {9, 20, 29, 50},
        {6, 14, 23, 33, 45},             {10, 17, 30, 41},
    };
    int levels = 0;
    for (size_t picture = 0; picture < byPicture.size(); ++picture) {
        for (int level : byPicture[picture]) {
            EXPECT_EQ(themePictureIndex(level), static_cast<int>(picture)) << "level " << level;
            ++levels;
        }
    }
    // The loop checks only the levels that the table lists; this count shows when one has been
    // dropped from it.
    EXPECT_EQ(levels, 50) << "every level has its picture";
}

// A map as the page's scene lays it out, small: the container "Levels" with
// the 50 markers, and the camera with its drag handle.
class LevelMapTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the input system exists by the time
    // its scripted backend is handed over.
    LevelMapTest() {
        engine::resetSharedState();
        engine::Log::setEcho(false);
        input.setBackend(&script);
        rt.addSystem<engine::Preferences>();
        rt.addSystem<engine::TweenSystem>();
    }
    ~LevelMapTest() override { engine::Log::setEcho(true); }

    // The handler and camera pointers lead into the scene built last and are set anew by each
    // load, so they are of use only after build() has run. With handlerRuns false the handler
    // exists but is disabled, which keeps its work on entry out of what a camera test measures.
    void build(bool handlerRuns) {
        rt.registerScene("Map", [this, handlerRuns](engine::Scene& s) {
            engine::GameObject& map = s.createObject("Levels");
            engine::GameObject& page = s.createObject("Page");
            handler = &page.addComponent<LevelSelectionHandler>();
            handler->setEnabled(handlerRuns);
            for (int level = 1; level <= 50; ++level) {
                engine::GameObject& marker = s.createObject("Level" + std::to_string(level), &map.transform());
                marker.addComponent<engine::SpriteRenderer>();
                marker.addComponent<LevelDetailsInLevelSelection>().mb_IsPlayable = true;
                // Pushed in order of level, so index 0 holds level 1.
                handler->_LevelsButton.push_back(&marker);
            }
            engine::GameObject& eye = s.createObject("Main Camera");
            eye.transform().setPosition({0, 1, -20});
            camera = &eye.addComponent<LevelSelectionCamera>();
            engine::GameObject& handle = s.createObject("DragHandle");
            // The handle starts where the camera is, so the camera has nothing to catch up with
            // before a test moves something.
            handle.transform().setPosition({0, 1, -20});
            camera->dragObj = &handle.transform();
            // Limits this wide keep the spring at the edges out of the drag tests; the test of the
            // spring narrows them to 3.
            camera->LeftLimit = -1000;
            camera->RightLimit = 1000;
        });
        rt.registerScene("LoadingScene", [](engine::Scene&) {});
        rt.loadScene("Map");
        rt.frame(kFrame60);
        rt.frame(kFrame60);
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame; a quotient just short of 24 would
        // otherwise be cut to 23.
        for (int i = static_cast<int>(s / kFrame60 + 0.5f); i > 0; --i) rt.frame(kFrame60);
    }
    engine::PreferenceStore& store() { return rt.system<engine::Preferences>()->store(); }
    float mapX() { return rt.findIncludingInactive("Levels")->transform().localPosition().x; }
    float handleX() { return camera->dragObj->position().x; }

    // Declared before the runtime so that it is destroyed after it: the input system that the
    // runtime holds was given this object's address.
    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    // The initialiser uses rt, so this has to stay below it. The height of 800 fixes the bands
    // that the press test checks.
    engine::Input& input = rt.addSystem<engine::Input>(engine::Vec2(1280, 800));
    LevelSelectionHandler* handler = nullptr;
    LevelSelectionCamera* camera = nullptr;
};

// Each redraw shifts the map 20 to the left until the open levels are reached: 0, -20, -40, -60
// for ten of them, and the fourth redraw leaves it there. The waits let one step end before the
// next is asked for.
TEST_F(LevelMapTest, OneRedrawMovesTheMapOneStepAtMost) {
    store().setInt("UnloackedLevelsCount", 10);
    build(true);
    seconds(1.5f);
    EXPECT_EQ(mapX(), -20) << "from 0 with 10 levels open, the entry's redraw goes one step";
    handler->SetUnlockedLevelCount(10);
    seconds(1);
    EXPECT_EQ(mapX(), -40) << "the next redraw goes the next step";
    handler->SetUnlockedLevelCount(10);
    seconds(1);
    EXPECT_EQ(mapX(), -60);
    handler->SetUnlockedLevelCount(10);
    seconds(1);
    EXPECT_EQ(mapX(), -60) << "no step past the levels that are open";
}

TEST_F(LevelMapTest, PlayStartsTheLevelsThemeSceneThroughTheLoadingScene) {
    store().setInt("UnloackedLevelsCount", 50);
    struct Case {
        int level;
        const char* theme;
    };
    for (const Case c : {Case{36, "Daytheme"}, Case{47, "DesertTheme2"}, Case{50, "City theme"},
                         Case{3, "GreenIland_theme"}, Case{8, "snowTheme"}}) {
        // Each case needs the map again, since the one before it ended in LoadingScene. The theme
        // names are compared to the letter, spaces and capitals included.
        build(true);
        seconds(1);
        GlobalVariables::iCurrentLevel = c.level;
        handler->mPopUpState = e_POPUP_STATE::LevelDetails;
        handler->OnButtonClick("Play");
        // Play does not switch at once: 0.4 s after the press the map is still up, and by 0.6 s
        // the loading scene has come.
        seconds(0.4f);
        EXPECT_EQ(rt.activeScene().name(), "Map") << c.level;
        seconds(0.2f);
        EXPECT_EQ(rt.activeScene().name(), "LoadingScene") << c.level;
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded, c.theme) << c.level;
        EXPECT_EQ(LevelSelectionHandler::PlayingTheme, c.theme) << c.level;
    }
}

// Every shipped level has its plan; one that had none (a file left out)
// would offer nothing to play.
TEST_F(LevelMapTest, ALevelWithoutAPlanSaysComingSoonWhereItsPlayWouldBe) {
    build(true);
    engine::Scene& scene = rt.activeScene();
    engine::GameObject& comingSoon = scene.createObject("ComingSoon");
    engine::GameObject& play = scene.createObject("Play");
    engine::UiText& stops = scene.createObject("StopsText").addComponent<engine::UiText>();
    engine::UiText& timer = scene.createObject("TimerText").addComponent<engine::UiText>();
    handler->_ComingSoon = &comingSoon;
    handler->_PlayButton = &play;
    handler->_StopsText = &stops;
    handler->_TimerText = &timer;
    rt.findIncludingInactive("Level27")->getComponent<LevelDetailsInLevelSelection>()->mb_IsPlayable = false;
    GlobalVariables::iCurrentLevel = 27;
    // Called directly, so the test need not wait out the delay that comes before it on the page.
    handler->setDataAfterDelay();
    EXPECT_TRUE(comingSoon.activeSelf());
    EXPECT_FALSE(play.activeSelf());
    EXPECT_EQ(stops.text, "-");
    EXPECT_EQ(timer.text, "--:--");
    // The same widgets serve both levels, so one that has a plan must undo what level 27 left:
    // ComingSoon goes and Play comes back.
    GlobalVariables::iCurrentLevel = 26;
    handler->setDataAfterDelay();
    EXPECT_FALSE(comingSoon.activeSelf());
    EXPECT_TRUE(play.activeSelf());
}

TEST_F(LevelMapTest, AMapWithThreeLevelsOpenStaysWhereItIs) {
    store().setInt("UnloackedLevelsCount", 3);
    build(true);
    seconds(1.5f);
    // Three open levels give no step at all, whereas ten allow three.
    EXPECT_EQ(mapX(), 0);
}

TEST_F(LevelMapTest, APressInTheTopOrBottomTenthOfTheScreenStartsNoDrag) {
    build(false);
    LevelSelectionHandler::Instance = handler;
    handler->mPopUpState = e_POPUP_STATE::Levels;
    struct Case {
        float y;
        bool drags;
    };
    // On a screen 800 high a tenth is 80 pixels, and the edges belong to the bands: 80 and 720
    // start nothing, while 81 and 719 drag.
    for (const Case c : {Case{80, false}, Case{81, true}, Case{400, true}, Case{719, true}, Case{720, false},
                         Case{790, false}}) {
        // Successful drags add up from case to case, so each is measured from where the handle
        // stands now.
        const float before = handleX();
        script.touchBegan({600, c.y}, 1);
        rt.frame(kFrame60);
        script.touchMoved({500, c.y}, 1);
        rt.frame(kFrame60);
        // Read before the release, so that the coast is not counted. The finger goes 100 pixels to
        // the left and the handle to the right, by twice the pixels times kDragSpeed.
        const float moved = handleX() - before;
        script.touchEnded({500, c.y}, 1);
        seconds(2);  // the flick coasts out
        if (c.drags) {
            EXPECT_NEAR(moved, 2 * 100 * LevelSelectionCamera::kDragSpeed, 1e-4f) << "y " << c.y;
        } else {
            EXPECT_NEAR(moved, 0, 1e-4f) << "y " << c.y;
        }
    }
}

TEST_F(LevelMapTest, AFlickCoastsOnAndTheMapStandsStillWhileAPopupIsUp) {
    build(false);
    LevelSelectionHandler::Instance = handler;
    handler->mPopUpState = e_POPUP_STATE::Levels;
    script.touchBegan({600, 400}, 1);
    rt.frame(kFrame60);
    script.touchMoved({700, 400}, 1);  // the finger to the right: the map follows it, the view goes left
    rt.frame(kFrame60);
    script.touchEnded({700, 400}, 1);
    rt.frame(kFrame60);
    // Read after the release frame, which itself moves the handle by 0.9 of the drag's step. What
    // is left is 0.81 + 0.729 + ... = 8.1 steps, the 0.9 * 9 of the check below.
    const float released = handleX();
    seconds(2);
    const float coasted = handleX() - released;
    EXPECT_LT(coasted, 0);
    // The coast adds up to nine times the release frame's push (0.9 + 0.81 + ...).
    EXPECT_NEAR(coasted, -2 * 100 * LevelSelectionCamera::kDragSpeed * 0.9f * 9, 0.02f);

    // A drag that a popup interrupts is over: the mouse, up, moves nothing.
    script.touchBegan({600, 400}, 1);
    rt.frame(kFrame60);
    // The finger lifts while the popup is up. If the camera still took the drag as held once
    // Levels returns, the mouse's jump to x 100 would pull the map along by 500 pixels.
    handler->mPopUpState = e_POPUP_STATE::LevelDetails;
    script.touchEnded({600, 400}, 1);
    seconds(0.5f);
    handler->mPopUpState = e_POPUP_STATE::Levels;
    const float back = handleX();
    script.mouseMoved({100, 400});
    seconds(1);
    EXPECT_EQ(handleX(), back);
}

TEST_F(LevelMapTest, PastALimitTheMapSpringsBack) {
    build(false);
    LevelSelectionHandler::Instance = handler;
    handler->mPopUpState = e_POPUP_STATE::Levels;
    camera->LeftLimit = -3;
    camera->RightLimit = 3;
    for (float x : {9.0f, -7.5f}) {
        // Each start lies outside the limits, one on either side: 9 has to come back to 3, and
        // -7.5 to -3.
        camera->dragObj->setPosition({x, 1, -20});
        seconds(0.1f);
        EXPECT_GT(std::abs(handleX()), 3) << "it springs, it does not jump";
        seconds(4);
        EXPECT_NEAR(handleX(), x > 0 ? 3 : -3, 0.01f);
        EXPECT_NEAR(camera->transform().position().x, handleX(), 0.05f) << "the camera follows the handle";
    }
}

TEST_F(LevelMapTest, TheCameraZoomsOntoAMarkerBesideThePopupAndBack) {
    build(false);
    engine::Camera& lens = camera->gameObject().addComponent<engine::Camera>();
    lens.orthographic = true;
    // The fixture builds no lens, so the test connects one and supplies the normal size itself.
    camera->_camera = &lens;
    camera->newFieldOfView = LevelSelectionCamera::kNormalSize;
    LevelSelectionHandler::Instance = handler;
    handler->mPopUpState = e_POPUP_STATE::LevelDetails;
    camera->ChangeCameraToSelected(10, 2.5f);
    seconds(5);
    const engine::Vec3 zoomed = camera->transform().position();
    // The camera stops kZoomedMarkerOffset away from the marker's x of 10 and level with its y of
    // 2.5; its depth of -20 stays as it was.
    EXPECT_NEAR(zoomed.x, 10 + LevelSelectionCamera::kZoomedMarkerOffset, 0.01f);
    EXPECT_NEAR(zoomed.y, 2.5f, 0.01f);
    EXPECT_NEAR(zoomed.z, -20, 1e-4f);
    EXPECT_NEAR(lens.orthographicSize, LevelSelectionCamera::kZoomedSize, 0.01f);
    camera->ChangeCameraToNormalMode();
    seconds(5);
    // Back to x 0 and y 1, where build() put both the camera and its handle.
    EXPECT_NEAR(camera->transform().position().x, 0, 0.01f);
    EXPECT_NEAR(camera->transform().position().y, 1, 0.01f);
    EXPECT_NEAR(lens.orthographicSize, LevelSelectionCamera::kNormalSize, 0.01f);
}

TEST_F(LevelMapTest, EnteringChecksEveryAchievementWhoseConditionHolds) {
    store().setInt("UnloackedLevelsCount", 31);
    // Three stars in each of 40 levels make 120, which is past the marks of 50, 100 and 105.
    for (int level = 1; level <= 40; ++level) store().setInt("StarsGainedInEachLevel" + std::to_string(level), 3);
    // Cleared right before the page is entered, so that the count takes in only what the entry
    // sends.
    engine::Log::clear();
    build(true);
    // Levels 6 to 31 (six), 50 and 100 stars, and 105 stars for "every level with three".
    const auto& lines = engine::Log::lines();
    const auto sent = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("tstate SubmitAchievement") != std::string::npos;
    });
    EXPECT_EQ(sent, 9);
}

TEST_F(LevelMapTest, TheWheelScrollsTheMapWhileItTakesInput) {
    build(false);
    LevelSelectionHandler::Instance = handler;
    handler->mPopUpState = e_POPUP_STATE::Levels;
    script.wheel({0, -1});  // towards the player: on along the route
    seconds(2);
    const float forward = handleX();
    // One notch pushes by twice kWheelSpeed and fades by 0.9 a frame; 0.9 + 0.81 + ... sums to 9,
    // written here as 0.9 * 10.
    EXPECT_NEAR(forward, 2 * LevelSelectionCamera::kWheelSpeed * 0.9f * 10, 0.05f);
    handler->mPopUpState = e_POPUP_STATE::None;
    script.wheel({0, 3});
    seconds(2);
    EXPECT_EQ(handleX(), forward) << "not while a panel is on its way";
}

}  // namespace
}  // namespace railhop
