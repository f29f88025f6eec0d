#include "app/run_stats.h"

#include <gtest/gtest.h>

#include <regex>

namespace railhop {
namespace {

TEST(RunStatsTest, SumsUpTheFramesTheirPartsAndTheLoad) {
    RunStats stats;
    // Twenty frames: 18 of 10 ms, one of 30 and one of 50 ms, that last one 40 ms of it loading a scene.
    for (int i = 0; i < 18; ++i) stats.add(0.010, {.update = 0.004, .physics = 0.002, .render = 0.004});
    stats.add(0.030, {.update = 0.010, .physics = 0.010, .render = 0.010});
    stats.add(0.050, {.update = 0.002, .physics = 0.002, .render = 0.006, .load = 0.040});
    const std::string line = stats.statsLine();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m,
                                 std::regex("stats: load 40 ms, frames 20, mean 11\\.000 ms, p95 10\\.000 ms, "
                                            "worst 30\\.000 ms, update 4\\.200 ms, physics 2\\.400 ms, "
                                            "render 4\\.400 ms, rss [0-9]+ MB")))
        << line;
    EXPECT_TRUE(std::regex_match(stats.launchLine(), std::regex("launch: [0-9]+ ms")));
}

}  // namespace
}  // namespace railhop
