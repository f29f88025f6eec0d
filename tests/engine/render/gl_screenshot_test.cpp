#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

constexpr Color kSky{0.40f, 0.65f, 0.90f, 1};

float channelGap(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pixel of the picture (row 0 at the top) under a screen point (origin bottom left).
Color at(const Image& image, const Vec3& screen) {
    return image.pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
}

TEST(GlScreenshotTest, SkyAndBoxesLandWhereTheCameraPutsThem) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "render test", .width = 320, .height = 200, .hidden = true});
    Runtime runtime;
    RenderSystem& render = runtime.addSystem<RenderSystem>(std::make_unique<GlRenderBackend>());
    render.setScreenSize(320, 200);
    render.settings().fog = false;

    GameObject& cameraObject = runtime.createObject("Camera");
    cameraObject.transform().setPosition({0, 2, -8});
    cameraObject.transform().lookAt({0, 0, 0});
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.clearColor = kSky;
    GameObject& sun = runtime.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<Light>();

    auto box = std::make_shared<Mesh>(meshes::box({2, 2, 2}));
    GameObject& red = runtime.createObject("Red");
    red.addComponent<MeshRenderer>(box, std::make_shared<Material>(Material{.color = {0.9f, 0.1f, 0.1f, 1}}));
    // To the right in a left-handed world.
    GameObject& green = runtime.createObject("Green");
    green.transform().setPosition({4, 0, 0});
    green.addComponent<MeshRenderer>(box, std::make_shared<Material>(Material{.color = {0.1f, 0.8f, 0.1f, 1}}));

    runtime.frame(1.0f / 60.0f);
    const auto path = std::filesystem::path(::testing::TempDir()) / "render_test.png";
    ASSERT_TRUE(render.saveScreenshot(path));
    const std::optional<Image> shot = loadPng(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 320);
    ASSERT_EQ(shot->height, 200);

    EXPECT_LT(channelGap(shot->pixel(160, 0), kSky), 1.5f / 255) << "top row is the sky";
    const Vec3 redOnScreen = camera.worldToScreenPoint({0, 0, 0});
    const Vec3 greenOnScreen = camera.worldToScreenPoint({4, 0, 0});
    EXPECT_GT(greenOnScreen.x, 200.0f);
    const Color r = at(*shot, redOnScreen);
    const Color g = at(*shot, greenOnScreen);
    EXPECT_GT(r.r, 0.4f);
    EXPECT_LT(r.g, 0.3f);
    EXPECT_GT(g.g, 0.4f);
    EXPECT_LT(g.r, 0.3f);
}

}  // namespace
}  // namespace engine
