#include <gtest/gtest.h>

#include "content/controls/desktop_controls.h"

namespace railhop::content {
namespace {

// Keys shared on purpose (P pauses and resumes) belong to controls never on show together.
TEST(DesktopControlsTest, NoKeyWorksTwoControlsOnShowTogether) {
    EXPECT_EQ(engine::conflicts(desktopControls()), std::vector<std::string>{});
}

}  // namespace
}  // namespace railhop::content
