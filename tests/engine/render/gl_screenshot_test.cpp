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

// A box held over the ground in sunlight from straight above darkens the
// ground under it and not beside it; with shadows off it doesn't.
TEST(GlScreenshotTest, TheSunThrowsShadowsWhereTheSettingsAskForThem) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "render test", .width = 320, .height = 200, .hidden = true});
    Runtime runtime;
    RenderSystem& render = runtime.addSystem<RenderSystem>(std::make_unique<GlRenderBackend>());
    render.setScreenSize(320, 200);
    render.settings().fog = false;
    render.settings().shadowStrength = 1;

    GameObject& cameraObject = runtime.createObject("Camera");
    cameraObject.transform().setPosition({0, 12, -12});
    cameraObject.transform().lookAt({0, 0, 0});
    const Camera& camera = cameraObject.addComponent<Camera>();
    GameObject& sun = runtime.createObject("Sun");
    sun.transform().setEulerAngles({90, 0, 0});
    sun.addComponent<Light>();
    auto grey = std::make_shared<Material>(Material{.color = {0.7f, 0.7f, 0.7f, 1}});
    runtime.createObject("Ground").addComponent<MeshRenderer>(std::make_shared<Mesh>(meshes::plane(40, 40)), grey);
    // Between the camera and the ground it shades, the box doesn't hide that ground.
    GameObject& box = runtime.createObject("Box");
    box.transform().setPosition({0, 3, -3});
    box.addComponent<MeshRenderer>(std::make_shared<Mesh>(meshes::box({2, 2, 2})), grey);

    const Vec3 under = camera.worldToScreenPoint({0, 0, -3});
    const Vec3 beside = camera.worldToScreenPoint({5, 0, -3});
    auto brightness = [&](bool shadows) {
        render.settings().shadows = shadows;
        runtime.frame(1.0f / 60.0f);
        const Image shot = render.readPixels();
        const Color a = at(shot, under), b = at(shot, beside);
        return std::pair{a.r + a.g + a.b, b.r + b.g + b.b};
    };
    const auto [underLit, besideLit] = brightness(true);
    EXPECT_LT(underLit, besideLit * 0.8f) << "the ground under the box is in its shadow";
    const auto [underOff, besideOff] = brightness(false);
    EXPECT_NEAR(underOff, besideOff, 0.03f) << "without shadows the ground is lit alike";
}

}  // namespace
}  // namespace engine
