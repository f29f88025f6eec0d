// The session's rules as tables: stars from XP, rewards and thresholds from
// the level data, the clock's text, the tutorial's OK steps.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "game/core/enums.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/level_data.h"

namespace railhop {
namespace {

TEST(GameplayRules, StarsFromXP) {
    struct Case {
        int xp, r1, r2, r3, stars;
    };
    // Each threshold is tried one point below and exactly on it: 449 gives no star and 450 gives
    // the first, so reaching the number is enough.
    const Case cases[] = {
        {0, 450, 765, 900, 0},   {449, 450, 765, 900, 0}, {450, 450, 765, 900, 1}, {764, 450, 765, 900, 1},
        {765, 450, 765, 900, 2}, {899, 450, 765, 900, 2}, {900, 450, 765, 900, 3}, {5000, 450, 765, 900, 3},
        // A level with no XP target gives three stars at once.
        {0, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(starsForXP(c.xp, c.r1, c.r2, c.r3), c.stars) << c.xp << " XP against " << c.r1 << "/" << c.r2
                                                                << "/" << c.r3;
    }
}

TEST(GameplayRules, RewardsAndThresholdsFromTheLevelData) {
    struct Case {
        int maxCoins, maxXP;
        int coins1, coins2, coins3;
        int xp1, xp2, xp3;
    };
    // The rewards are half, 85 % and the whole of each maximum. With 7 coins that is 3.5, raised
    // to 4, then 5.95, raised to 6, then 7. The last row uses the largest int: multiplying it by
    // 85 before dividing would overflow 32 bits, so the sum has to be done in something wider.
    const Case cases[] = {
        {1000, 900, 500, 850, 1000, 450, 765, 900},
        {0, 0, 0, 0, 0, 0, 0, 0},
        // Halves and 85 % round up, exactly: 0.85 x 20 is 17, not 18.
        {7, 20, 4, 6, 7, 10, 17, 20},
        {1, 3, 1, 1, 1, 2, 3, 3},
        {2147483647, 101, 1073741824, 1825361100, 2147483647, 51, 86, 101},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, so no thresholds from the previous one can be left in the
        // object.
        engine::Runtime rt;
        auto& data = rt.createObject("LevelData").addComponent<LevelData>();
        data._iMaximumRewards = c.maxCoins;
        data._iMaximumXPToGainForRewards = c.maxXP;
        data.CalculateRewardsForLevel();
        SCOPED_TRACE(::testing::Message() << c.maxCoins << " coins, " << c.maxXP << " XP");
        EXPECT_EQ(data.mi_CoinReward1, c.coins1);
        EXPECT_EQ(data.mi_CoinReward2, c.coins2);
        EXPECT_EQ(data.mi_CoinReward3, c.coins3);
        EXPECT_EQ(data.mi_XPRequired1, c.xp1);
        EXPECT_EQ(data.mi_XPRequired2, c.xp2);
        EXPECT_EQ(data.mi_XPRequired3, c.xp3);
    }
}

TEST(GameplayRules, ClockShowsMinutesAndSecondsRoundedUp) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding up keeps time on the clock until it is really gone: 75.2 s counts as 76 and reads
    // 01:16, while 0.2 s still reads 00:01. Anything below zero reads 00:00. Minutes do not turn
    // into hours, so 6000 s is 100:00.
    const Case cases[] = {
        {75.2f, "01:16"}, {90, "01:30"},   {89.5f, "01:30"}, {60, "01:00"},    {59.01f, "01:00"}, {5, "00:05"},
        {0.2f, "00:01"},  {0, "00:00"},    {-0.5f, "00:00"}, {-30, "00:00"},   {600, "10:00"},    {6000, "100:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(levelTimeText(c.seconds), c.text) << c.seconds << " s left";
}

TEST(GameplayRules, OkMovesTheTutorialThroughTheReadOuts) {
    using Ins = e_INSTRUCTION_STATE;
    struct Case {
        Ins from;
        // Empty means that this function names no next step for OK.
        std::optional<Ins> to;
    };
    // The read-outs form one chain, from the clock to the speed limit, the speed, the XP and then
    // the throttle, where OK stops leading on. The level 1 tutorial test clicks through the same
    // chain on the real scene.
    const Case cases[] = {
        {Ins::TimeForLevels, Ins::SpeedLimit},
        {Ins::SpeedLimit, Ins::Speed},
        {Ins::Speed, Ins::XpPoints},
        {Ins::XpPoints, Ins::Accelration},
        // Ended by what the player does, or closed by the manager alone.
        {Ins::Accelration, std::nullopt},
        {Ins::Break, std::nullopt},
        {Ins::CameraButton, std::nullopt},
        {Ins::Reverse, std::nullopt},
        {Ins::NoInstruction, std::nullopt},
        {Ins::Signals, std::nullopt},
        {Ins::ChangeDirection, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(nextInstructionOnOk(c.from), c.to) << enumName(c.from);
}

}  // namespace
}  // namespace railhop
