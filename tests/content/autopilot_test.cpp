#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/data/data_files.h"
#include "engine/core/game_object.h"
#include "game/gameplay/autopilot.h"
#include "game/gameplay/game_play_manager.h"
#include "game/train/train_movement_script.h"
#include "tests/content/game_world.h"

namespace railhop::content::test {
namespace {

// Level 3 with its junction's board asking for the other push: the line
// turns left, but only a push to the right switches it.
std::vector<DataFile> levelThreeAskingRight(std::string& text) {
    std::vector<DataFile> files;
    for (const DataFile& f : embeddedDataFiles()) {
        if (f.name.ends_with("level_03.toml")) {
            text = std::string(f.text);
            const std::string junction = "junction = { side = \"left\",";
            const size_t at = text.find(junction);
            if (at == std::string::npos) return {};
            text.replace(at, junction.size(), junction + " ask = \"right\",");
            files.push_back({f.name, text});
        } else {
            files.push_back(f);
        }
    }
    return files;
}

// These drives look at no frame: they make no draw lists, as the headless game makes none.
TEST(AutopilotTest, PushesTheWayTheBoardAsksNotTheWayTheLineTurns) {
    GameWorld world(std::make_unique<engine::NullRenderBackend>(false));
    std::string level;
    const std::vector<DataFile> files = levelThreeAskingRight(level);
    ASSERT_FALSE(files.empty());
    ASSERT_TRUE(registerThemeScenes(world.runtime, files));
    world.load(3);
    GamePlayManager& manager = *GamePlayManager::Instance;
    manager.gameObject().addComponent<Autopilot>();

    // The board's push, then on past the junction (had the push gone left,
    // the train would have run into the dead end's buffer 90 m beyond it).
    int switchedAt = -1;
    for (int f = 0; f < 60 * 400 && (switchedAt < 0 || f < switchedAt + 60 * 45); ++f) {
        world.frame();
        ASSERT_NE(GlobalVariables::mGameState, eGAME_STATE::LevelFailed) << "after " << f << " frames";
        if (switchedAt < 0 && manager.mi_DirectionChangeArrayVal == 1) switchedAt = f;
    }
    EXPECT_EQ(manager.mi_DirectionChangeArrayVal, 1) << "the junction was switched";
}

// Level 14 with the fastest train up to and past its first signal: limits
// from 30 to 150 and down again, a stop, and the signal red as the train
// comes up to it (about 104 s in). The speed never reads over the limit, and
// no XP are taken (a red signal passed).
TEST(AutopilotTest, KeepsToEveryLimitAndPassesNoSignalAtRed) {
    GameWorld world(std::make_unique<engine::NullRenderBackend>(false));
    world.load(14, 10);
    GamePlayManager& manager = *GamePlayManager::Instance;
    manager.gameObject().addComponent<Autopilot>();
    int xp = 0;
    // Past the first stop and the signal beyond it, which stands red as the train comes up.
    bool metRed = false;
    for (int f = 0; f < 60 * 130 && GlobalVariables::mGameState != eGAME_STATE::LevelFailed; ++f) {
        world.frame();
        if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) continue;
        const TrainMovementScript& train = *TrainMovementScript::Instance;
        if (world.runtime.find("RedAspect")) metRed = true;  // found only while it shows
        ASSERT_LE(train.m_fTrainSpeed, static_cast<float>(train.m_iSpeedLimiterValue)) << "after " << f << " frames";
        ASSERT_GE(manager.mi_XPPoint, xp) << "after " << f << " frames";
        xp = manager.mi_XPPoint;
    }
    EXPECT_GT(xp, 300) << "the drive earned its XP";
    EXPECT_TRUE(metRed) << "the drive reached the red signal";
}

}  // namespace
}  // namespace railhop::content::test
