#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/command_line.h"
#include "app/game_runtime.h"
#include "app/headless_game.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace railhop {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// Level 1 of the green island, as `railhop --scene GreenIland_theme --level 1` starts it.
LaunchOptions levelOne() {
    LaunchOptions options;
    options.scene = "GreenIland_theme";
    options.level = 1;
    options.prefs = "memory";
    return options;
}

// A file of this run's own in the temporary folder, which other builds
// running the same tests at the same time share.
std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_" + name);
}

// The executable's own path: a screenshot a fifth of a second in, from a
// hidden window, checked where the sky, the standing locomotive and the HUD's
// buttons must be. A headless twin of the same start says where those are.
TEST(WindowedRunTest, AScreenshotShowsSkyTrainAndButtonsWhereTheyAre) {
    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::filesystem::path shot = tempFile("level1.png");
    std::filesystem::remove(shot);
    LaunchOptions options = levelOne();
    options.screenshot = shot.string();
    constexpr int kFrames = 12;
    options.after = kFrames / 60.0f;
    ASSERT_EQ(runWindowed(options), 0);
    const std::optional<engine::Image> image = engine::loadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);
    // Screen points have their origin at the bottom left, the picture's rows at the top.
    auto at = [&](Vec2 p) { return image->pixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)); };

    auto twin = makeHeadlessRuntime(levelOne());
    ASSERT_TRUE(boot(*twin, levelOne()));
    engine::Runtime& rt = twin->runtime;
    for (int i = 0; i < kFrames; ++i) rt.frame(1 / 60.f);

    for (float x : {300.0f, 1000.0f}) {
        const Color sky = at({x, kHeight - 3.0f});
        EXPECT_GT(sky.b, sky.r + 0.1f) << "the evening sky at the top, x " << x;
        EXPECT_GT(sky.b, sky.g) << "the evening sky at the top, x " << x;
    }

    const engine::Camera* camera = rt.system<engine::RenderSystem>()->mainCamera();
    ASSERT_NE(camera, nullptr);
    const engine::GameObject* locomotive = rt.find("Engine");
    ASSERT_NE(locomotive, nullptr);
    const engine::Transform* body = locomotive->transform().find("Body");
    ASSERT_NE(body, nullptr);
    const engine::Bounds bounds = body->gameObject().getComponent<engine::MeshRenderer>()->worldBounds();
    const Vec3 middle = camera->worldToScreenPoint(bounds.center());
    ASSERT_GT(middle.z, 0);
    const Color black = at(Vec2(middle));
    EXPECT_LT(std::max({black.r, black.g, black.b}), 0.3f) << "the first train's black locomotive where it stands";

    // Each button's own colour beside its icon, where its layout puts it.
    for (const char* name : {"Horn", "Brake", "Light", "CameraButton"}) {
        SCOPED_TRACE(name);
        const engine::GameObject* button = rt.find(name);
        ASSERT_NE(button, nullptr);
        const Color colour = button->getComponent<engine::UiImage>()->color;
        const engine::Rect r = button->getComponent<engine::RectTransform>()->screenRect();
        const Color seen = at({r.x + r.width * 0.15f, r.y + r.height / 2});
        EXPECT_NEAR(seen.r, colour.r, 0.06f);
        EXPECT_NEAR(seen.g, colour.g, 0.06f);
        EXPECT_NEAR(seen.b, colour.b, 0.06f);
    }
}

// `screenshot PATH` in a script: a script error headless, a picture when
// the script runs in a (hidden) window.
TEST(WindowedRunTest, AScriptTakesScreenshotsOnlyWhenRendering) {
    const std::filesystem::path shot = tempFile("scripted.png");
    const std::filesystem::path script = tempFile("screenshot.scenario");
    std::filesystem::remove(shot);
    {
        std::ofstream out(script);
        out << "boot\nframes 3\nscreenshot \"" << shot.string() << "\"\n";
    }
    LaunchOptions options = levelOne();
    options.script = script.string();
    options.headless = true;
    EXPECT_EQ(runHeadless(options), 2);
    EXPECT_FALSE(std::filesystem::exists(shot));

    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    options.headless = false;
    ASSERT_EQ(runWindowed(options), 0);
    const std::optional<engine::Image> image = engine::loadPng(shot);
    std::filesystem::remove(shot);
    std::filesystem::remove(script);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
}

}  // namespace
}  // namespace railhop
