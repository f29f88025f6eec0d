/*
 * Feeds RunStats a fixed set of frames and checks its two summary lines, matching exact figures
 * where the input decides them and only the wording where they vary by run.
 */
#include "app/run_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace railhop {
namespace {

TEST(RunStatsTest, SumsUpTheFramesTheirPartsAndTheLoad) {
    RunStats stats;
    // Twenty frames: 18 of 10 ms, one of 30 and one of 50 ms, that last one 40 ms of it loading a scene.
    for (int i = 0; i < 18; ++i) stats.add(0.010, {.update = 0.004, .physics = 0.002, .render = 0.004}, "Boot");
    stats.add(0.030, {.update = 0.010, .physics = 0.010, .render = 0.010}, "Boot");
    stats.add(0.050, {.update = 0.002, .physics = 0.002, .render = 0.006, .load = 0.040}, "Menu");
    // Load time is taken out of the last frame, leaving 10 ms: 19 frames of 10 and one of 30 make
    // 220 ms, a mean of 11. Update adds up to 72 + 10 + 2 = 84 ms, or 4.2 a frame.
    const std::string line = stats.statsLine();
    const std::string expected =
        "stats: load 40 ms, frames 20, mean 11.000 ms, p95 10.000 ms, worst 30.000 ms, update 4.200 ms, "
        "physics 2.400 ms, render 4.400 ms, rss ";
    // Compares only up to the memory figure, which differs between runs.
    EXPECT_EQ(line.substr(0, expected.size()), expected);
    EXPECT_TRUE(line.ends_with(" MB")) << line;
    const std::string launch = stats.launchLine();
    EXPECT_EQ(launch.rfind("launch: ", 0), 0u) << launch;
    EXPECT_NE(launch.find(" ms, Boot at "), std::string::npos) << launch;
    EXPECT_NE(launch.find(" ms, Menu at "), std::string::npos) << launch;
    EXPECT_EQ(launch.find("Boot", launch.find("Menu")), std::string::npos) << "each scene once: " << launch;
}

}  // namespace
}  // namespace railhop
