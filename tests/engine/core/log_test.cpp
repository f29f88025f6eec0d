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

}  // namespace
}  // namespace engine
