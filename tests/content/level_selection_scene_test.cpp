/*
 * Checks the level selection screen against the content files: which theme each level belongs to,
 * what each marker says of its level, and whether the map can be dragged to both ends. The first
 * test needs only a handler and the parsed library. The others use a fixture that builds the scene
 * in a runtime and steps it two frames, then find the handler through its static instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "content/data/content_library.h"
#include "content/frontend/front_end_scenes.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/shared_state.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_progress.h"
#include "game/frontend/level_details_in_level_selection.h"
#include "game/frontend/level_selection_camera.h"
#include "game/frontend/level_selection_handler.h"

namespace railhop::content {
namespace {

// Parsed once, on first use, and kept until the program ends, so plans taken from it stay valid in
// every test.
const ContentLibrary& shipped() {
    static const ContentLibrary library = loadContent(embeddedDataFiles());
    return library;
}

TEST(LevelSelectionThemesTest, ThePagesLevelListsAreTheThemesFiles) {
    // Made outside any scene, as the lookup from level to theme scene needs none.
    const LevelSelectionHandler handler;
    int listed = 0;
    for (const ThemePlan& theme : shipped().themes) {
        for (int level : theme.levels) {
            EXPECT_EQ(handler.ThemeSceneOf(level), theme.scene) << "level " << level;
            ++listed;
        }
    }
    // Together with the loop above, this makes a level missing from the themes' files show up,
    // even though the handler knows it.
    EXPECT_EQ(listed, 50);
    for (int level = 1; level <= 50; ++level) EXPECT_FALSE(handler.ThemeSceneOf(level).empty()) << level;
    // One past the last level has no theme, and gives an empty name rather than the last theme's.
    EXPECT_TRUE(handler.ThemeSceneOf(51).empty());
}

// The scene as the game builds it, without pictures or sounds.
class LevelSelectionSceneTest : public ::testing::Test {
protected:
    LevelSelectionSceneTest() {
        engine::resetSharedState();
        // The echo is a setting of the whole process, so the destructor has to turn it on again
        // for the tests that follow.
        engine::Log::setEcho(false);
        rt.addSystem<engine::UiSystem>(rt, input);
        rt.addSystem<engine::PhysicsWorld>();
        rt.addSystem<engine::Preferences>();
        rt.addSystem<engine::TweenSystem>();
        // The scene is registered under its name before it is loaded, and after the systems have
        // been added.
        rt.registerScene("LevelSelection", buildLevelSelectionScene);
        rt.loadScene("LevelSelection");
        rt.frame(1 / 60.f);
        rt.frame(1 / 60.f);
    }
    ~LevelSelectionSceneTest() override { engine::Log::setEcho(true); }

    // Looks through inactive objects as well, so one that is hidden when the scene opens still
    // counts as there.
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = rt.findIncludingInactive(name);
        if (!o) ADD_FAILURE() << "no " << name;
        return *o;
    }

    engine::Runtime rt;
    // Refers to a system owned by `rt`, so `rt` has to be declared first.
    engine::Input& input = rt.addSystem<engine::Input>();
};

TEST_F(LevelSelectionSceneTest, EveryLevelHasAMarkerWithItsPlansFactsAndEveryGateItsLock) {
    LevelSelectionHandler& handler = *LevelSelectionHandler::Instance;
    // Has to stop the test when it fails, because the loop indexes the list up to 49.
    ASSERT_EQ(handler._LevelsButton.size(), 50u);
    for (int level = 1; level <= 50; ++level) {
        engine::GameObject& marker = object("Level" + std::to_string(level));
        // Level 1 stands at index 0 and level 50 at index 49.
        EXPECT_EQ(handler._LevelsButton[static_cast<size_t>(level - 1)], &marker);
        EXPECT_NE(marker.getComponent<engine::BoxCollider>(), nullptr) << level;
        const auto* facts = marker.getComponent<LevelDetailsInLevelSelection>();
        ASSERT_NE(facts, nullptr) << level;
        const LevelPlan* plan = shipped().level(level);
        EXPECT_EQ(facts->mb_IsPlayable, plan != nullptr) << level;
        // A level without a file must have a marker that is not playable, but there is no plan to
        // compare its facts with.
        if (!plan) continue;
        EXPECT_EQ(facts->mi_StopsCount, plan->stops()) << level;
        // The marker shows one time for the whole level, the sum of its legs: legs of 100 and 50 s
        // would give 150.
        EXPECT_EQ(facts->mi_TimerCountinSec, std::accumulate(plan->legSeconds.begin(), plan->legSeconds.end(), 0));
        EXPECT_EQ(facts->mi_XPTotal, plan->maxXp) << level;
    }
    for (const LevelGate& gate : kLevelGates) {
        EXPECT_NE(object("Unlock" + std::to_string(gate.level)).getComponent<engine::BoxCollider>(), nullptr);
    }
}

TEST_F(LevelSelectionSceneTest, TheDragReachesTheFirstAndTheLastStationWhereTheMapSettles) {
    const LevelSelectionCamera& camera = *LevelSelectionHandler::Instance->_cameraScr;
    // The widest view a narrow (4:3) screen has either side of the camera, less a marker's half.
    const float reach = LevelSelectionCamera::kNormalSize * 4 / 3 - 0.75f;
    // Markers are placed relative to the map, so the map's settled offset is added to compare them
    // with the camera's limits.
    const float settled = -LevelSelectionHandler::kMapStep;
    const float first = object("Level1").transform().localPosition().x + settled;
    const float last = object("Level50").transform().localPosition().x + settled;
    // Checked first because the distances below would not notice a range whose ends are the wrong
    // way round.
    EXPECT_LT(camera.LeftLimit, camera.RightLimit);
    // The camera need not stand right over the station: at its left limit, the marker only has to
    // fall within the view.
    EXPECT_LE(std::abs(first - camera.LeftLimit), reach);
    EXPECT_LE(std::abs(last - camera.RightLimit), reach);
}

}  // namespace
}  // namespace railhop::content
