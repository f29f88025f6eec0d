/*
 * Checks that lines of each level are kept while the echo level decides just what reaches stderr,
 * and that kept lines can be read back by level from a given index. The log is static and shared
 * by the tests, so both clear it and set the echo again before they end.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, KeepsEveryLineButEchoesOnlyFromItsLevelUp) {
    Log::clear();
    Log::setEchoLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    log("panel {}", "opens");
    logWarning("no sprite named '{}'", "x");
    logError("cannot save '{}'", "Coins");
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    Log::setEchoLevel(LogLevel::Info);
    EXPECT_EQ(echoed, "warning: no sprite named 'x'\nerror: cannot save 'Coins'\n");
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"panel opens", "no sprite named 'x'", "cannot save 'Coins'"}));
    Log::clear();
}

// What a window shows in its message box at start-up: the errors since a line.
TEST(LogTest, ReadsBackTheLinesOfALevelAndAboveFromALine) {
    Log::setEcho(false);
    Log::clear();
    logError("before");
    // Starting at this index leaves out "before" at index 0, whereas the call without an index
    // below counts both errors.
    const std::size_t from = Log::lines().size();
    log("loading");
    logWarning("no font");
    logError("level_07.toml:3:1: broken");
    EXPECT_EQ(Log::linesAtLeast(LogLevel::Error, from), (std::vector<std::string>{"level_07.toml:3:1: broken"}));
    EXPECT_EQ(Log::linesAtLeast(LogLevel::Warning, from),
              (std::vector<std::string>{"no font", "level_07.toml:3:1: broken"}));
    EXPECT_EQ(Log::linesAtLeast(LogLevel::Error).size(), 2u);
    Log::clear();
    Log::setEcho(true);
}

}  // namespace
}  // namespace engine
