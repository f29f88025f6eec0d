/*
 * Draws small scenes with the GL backend in a hidden 320 x 200 window, reads the pixels back and
 * compares a few of them with the colours that belong there. The places to look at are fixed
 * pixels or come from the camera's own projection, with at() turning screen points into picture
 * rows. Unlit materials and overlays are held to nearly exact colours, lit ones only to loose
 * bounds or to each other. Several tests draw more than one frame of the same scene, to check that
 * shadow maps, overlays, meshes and textures kept from earlier frames are renewed when they
 * change.
 */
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
#include "engine/render/overlay.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Lies far from the box colours, with a gap of 0.8 to the red {0.9, 0.1, 0.1}, so a box pixel
// can't pass for sky.
constexpr Color kSky{0.40f, 0.65f, 0.90f, 1};

// Gives the largest difference among red, green and blue, and leaves alpha out: {1, 0, 0} against
// {0.9, 0.2, 0} gives 0.2. The usual limit of 1.5 / 255 leaves room for rounding to 8 bits and
// about one step more.
float channelGap(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pixel of the picture (row 0 at the top) under a screen point (origin bottom left).
Color at(const Image& image, const Vec3& screen) {
    // In a picture 200 rows high, y = 0.5 gives row 199 and y = 100 gives row 99. The point has to
    // lie on the screen: y = 200 would ask for row -1.
    return image.pixel(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
}

// A single texel without smoothing gives the same colour wherever it is sampled, so a drawn pixel
// can be compared with it directly.
Texture plain(const Color& color) {
    Image image(1, 1);
    image.setPixel(0, 0, color);
    return Texture{.image = image, .smooth = false};
}

// A hidden 320 x 200 window drawn by the GL backend, one camera at `eye`
// looking at the origin, without fog.
struct GlScene {
    explicit GlScene(const Vec3& eye) {
        // No DesktopLoop runs here to pass the size on, so it is set by hand to that of the
        // window.
        render.setScreenSize(320, 200);
        // Fog would tint colours with distance and spoil the comparisons.
        render.settings().fog = false;
        GameObject& object = runtime.createObject("Camera");
        object.transform().setPosition(eye);
        object.transform().lookAt({0, 0, 0});
        camera = &object.addComponent<Camera>();
        camera->clearColor = kSky;
    }
    // Runs one frame with a fixed time step and reads back what it drew. Frames of an unchanged
    // scene can therefore be compared byte by byte.
    Image frame() {
        runtime.frame(1.0f / 60.0f);
        return render.readPixels();
    }

    // Members are built in the order they are declared and destroyed in reverse. The window has to
    // exist before the GL backend is made and outlive the runtime that holds it, and the runtime
    // has to come before the reference to its render system.
    DesktopWindow window{{.title = "render test", .width = 320, .height = 200, .hidden = true}};
    Runtime runtime;
    RenderSystem& render = runtime.addSystem<RenderSystem>(std::make_unique<GlRenderBackend>());
    Camera* camera = nullptr;
};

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
    // The light points down and towards +Z, away from the camera, so it falls on the faces the
    // camera sees.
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
    // Going through a file also covers writing and reading the PNG, including its size and which
    // row is the top one.
    const auto path = std::filesystem::path(::testing::TempDir()) / "render_test.png";
    ASSERT_TRUE(render.saveScreenshot(path));
    const std::optional<Image> shot = loadPng(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 320);
    ASSERT_EQ(shot->height, 200);

    EXPECT_LT(channelGap(shot->pixel(160, 0), kSky), 1.5f / 255) << "top row is the sky";
    const Vec3 redOnScreen = camera.worldToScreenPoint({0, 0, 0});
    const Vec3 greenOnScreen = camera.worldToScreenPoint({4, 0, 0});
    // The centre column is 160. A mirrored world would put the green box to the left of it.
    EXPECT_GT(greenOnScreen.x, 200.0f);
    const Color r = at(*shot, redOnScreen);
    const Color g = at(*shot, greenOnScreen);
    // The boxes are lit, so their exact shade depends on the light. The bounds only tell which
    // colour is which.
    EXPECT_GT(r.r, 0.4f);
    EXPECT_LT(r.g, 0.3f);
    EXPECT_GT(g.g, 0.4f);
    EXPECT_LT(g.r, 0.3f);
}

// A box held over the ground in sunlight from straight above darkens the
// ground under it and not beside it; with shadows off it doesn't; moved, its
// shadow goes with it.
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
    MeshRenderer& boxRenderer = box.addComponent<MeshRenderer>(std::make_shared<Mesh>(meshes::box({2, 2, 2})), grey);

    // The box spans heights 2 to 4 and z from -4 to -2. The line of sight from {0, 12, -12} to
    // this point is at z = -6 when it comes down to height 4 and at z = -4.5 at height 2, so it
    // passes in front of the box. The second point lies 5 units to the side, where the box is
    // moved later.
    const Vec3 under = camera.worldToScreenPoint({0, 0, -3});
    const Vec3 beside = camera.worldToScreenPoint({5, 0, -3});
    // Draws one frame with shadows on or off and returns the sum of the three channels, from 0 to
    // 3, at the two ground points: first under the box's starting place, then beside it.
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
    // Over three channels, 0.03 is about two and a half steps of 255 in each.
    EXPECT_NEAR(underOff, besideOff, 0.03f) << "without shadows the ground is lit alike";
    boxRenderer.castsShadows = false;
    const auto [underNoCaster, besideNoCaster] = brightness(true);
    EXPECT_NEAR(underNoCaster, besideNoCaster, 0.03f) << "a box that casts no shadow leaves the ground lit";

    // The map is drawn again only when what it shows has changed.
    boxRenderer.castsShadows = true;
    // Letting the box cast again changes the map, so this frame draws it anew. Only the next
    // frame, with nothing changed since, can show a count of zero.
    brightness(true);
    const auto [underStill, besideStill] = brightness(true);
    EXPECT_EQ(render.backend().lastFrameCounts().shadowDrawCalls, 0) << "nothing changed";
    EXPECT_LT(underStill, besideStill * 0.8f) << "the map kept from the frame before still shades the ground";
    // The box now hangs over the second point, so the two points swap roles: the one beside turns
    // dark and the one under is lit again.
    box.transform().setPosition({5, 3, -3});
    const auto [underMoved, besideMoved] = brightness(true);
    EXPECT_GT(render.backend().lastFrameCounts().shadowDrawCalls, 0) << "the box moved";
    EXPECT_LT(besideMoved, underMoved * 0.8f) << "its shadow went with it";
}

// The sky shades only what nothing covers: the fog colour at and below the
// horizon, turning to the sky colour overhead.
TEST(GlScreenshotTest, TheSkyFillsWhatTheSceneLeavesOpen) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    GlScene scene({0, 0, -8});
    // Takes the place of the flat clear colour that GlScene sets up.
    scene.camera->clearFlags = CameraClear::Sky;
    const Color zenith{0.1f, 0.3f, 0.8f, 1}, horizon{0.9f, 0.8f, 0.6f, 1};
    scene.render.settings().skyColor = zenith;
    scene.render.settings().fogColor = horizon;
    scene.runtime.createObject("Box").addComponent<MeshRenderer>(
        std::make_shared<Mesh>(meshes::box({2, 2, 2})),
        std::make_shared<Material>(Material{.color = {0.9f, 0.1f, 0.1f, 1}, .lit = false}));

    const Image shot = scene.frame();
    // Row 199 is the bottom of the picture. The camera looks level, so this pixel lies below the
    // horizon.
    EXPECT_LT(channelGap(shot.pixel(5, 199), horizon), 1.5f / 255) << "below the horizon";
    EXPECT_LT(channelGap(shot.pixel(160, 100), {0.9f, 0.1f, 0.1f, 1}), 1.5f / 255) << "the box isn't painted over";
    // Positive pitch turns the camera down, so -90 looks straight up. The box, 8 units ahead,
    // leaves the view and the centre pixel shows the point overhead.
    scene.camera->gameObject().transform().setEulerAngles({-90, 0, 0});
    EXPECT_LT(channelGap(scene.frame().pixel(160, 100), zenith), 1.5f / 255) << "straight up";
}

// Needs no window, as the choice depends only on the setting and the renderer's name. Auto is
// settled by the name, while Multisample and Off stay as asked, even where Auto would choose
// otherwise.
TEST(GlScreenshotTest, AutoSmoothingFiltersEdgesOnSoftwareRenderersAndMultisamplesOnCards) {
    struct Case {
        Antialiasing asked;
        const char* renderer;
        Antialiasing expected;
    };
    for (const Case& c : {Case{Antialiasing::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", Antialiasing::EdgeFilter},
                          Case{Antialiasing::Auto, "softpipe", Antialiasing::EdgeFilter},
                          Case{Antialiasing::Auto, "AMD Radeon RX 6600 (radeonsi)", Antialiasing::Multisample},
                          Case{Antialiasing::Multisample, "llvmpipe", Antialiasing::Multisample},
                          Case{Antialiasing::Off, "AMD Radeon RX 6600 (radeonsi)", Antialiasing::Off}}) {
        EXPECT_EQ(antialiasingFor(c.asked, c.renderer), c.expected) << c.renderer;
    }
}

// Each way of smoothing, switched from frame to frame, leaves flat colour
// inside and outside a slanted edge as drawn; the edge filter and
// multisampling soften the steps along it.
TEST(GlScreenshotTest, EachWayOfSmoothingKeepsFlatColourAndSoftensOrKeepsTheSteps) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    GlScene scene({0, 0, -8});
    const Color red{0.9f, 0.1f, 0.1f, 1};
    GameObject& box = scene.runtime.createObject("Box");
    // The tilt makes the box's edges cross the pixel grid in steps; upright edges would leave
    // little to smooth.
    box.transform().setEulerAngles({0, 0, 25});
    box.addComponent<MeshRenderer>(std::make_shared<Mesh>(meshes::box({3, 3, 0.2f})),
                                   std::make_shared<Material>(Material{.color = red, .lit = false}));
    // Draws the same scene with the given smoothing, checks the flat areas and returns the number
    // of pixels that are neither box nor sky, which are the blended ones along the edges.
    const auto between = [&](Antialiasing smoothing) {
        scene.render.settings().antialiasing = smoothing;
        const Image shot = scene.frame();
        EXPECT_LT(channelGap(shot.pixel(160, 100), red), 1.5f / 255) << "inside";
        EXPECT_LT(channelGap(shot.pixel(5, 5), kSky), 1.5f / 255) << "outside";
        // Mirrors the first corner: 319 - 5 = 314 and 199 - 5 = 194.
        EXPECT_LT(channelGap(shot.pixel(314, 194), kSky), 1.5f / 255) << "outside, far corner";
        int count = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const Color c = shot.pixel(x, y);
                // An even mix of the two colours, {0.65, 0.375, 0.5}, is 0.4 away from both and
                // adds one. A pixel that is purely red or sky is close to one of them and adds
                // nothing.
                count += channelGap(c, red) > 0.1f && channelGap(c, kSky) > 0.1f;
            }
        }
        return count;
    };
    EXPECT_LT(between(Antialiasing::Off), 10) << "hard steps";
    EXPECT_GT(between(Antialiasing::EdgeFilter), 100) << "filtered";
    EXPECT_GT(between(Antialiasing::Multisample), 100) << "multisampled";
    // Going back to Off shows that nothing of the other two ways lingers once they have been used.
    EXPECT_LT(between(Antialiasing::Off), 10) << "hard steps again";
}

// The overlay lands over the scene where its pixels say, textures upright and
// half-transparent colour blended as authored.
TEST(GlScreenshotTest, TheOverlayDrawsOverTheFrame) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    GlScene scene({0, 0, -8});
    Image stripes(1, 2);
    stripes.setPixel(0, 0, {1, 0, 0, 1});  // the top row
    stripes.setPixel(0, 1, {0, 0, 1, 1});
    // Without smoothing the two rows meet in a hard line, so a sample in either half is pure red
    // or pure blue.
    scene.render.textures().add("stripes", Texture{.image = stripes, .smooth = false, .repeat = false});
    struct Painter : OverlayPainter {
        void paint(Overlay& overlay, TextureLibrary&, Vec2) override {
            // Corners are in pixels from the bottom left, with the texture's origin at the lower
            // corner. The picture's top row therefore fills y = 70 to 120, and its bottom row y =
            // 20 to 70.
            overlay.quad({20, 20}, {120, 120}, {0, 0}, {1, 1}, {1, 1, 1, 1}, "stripes");
            overlay.quad({200, 20}, {300, 120}, {0, 0}, {1, 1}, {0, 1, 0, 0.5f}, "");
        }
    };
    scene.render.addOverlayPainter(std::make_unique<Painter>());

    const Image shot = scene.frame();
    EXPECT_LT(channelGap(at(shot, {70, 100, 0}), {1, 0, 0, 1}), 1.5f / 255) << "the picture's top row on top";
    EXPECT_LT(channelGap(at(shot, {70, 40, 0}), {0, 0, 1, 1}), 1.5f / 255);
    // Half of the green quad over half of the sky: {0.2, 0.825, 0.45}. Blending adds rounding of
    // its own, so the limit below is a little wider.
    const Color half{kSky.r * 0.5f, 0.5f + kSky.g * 0.5f, kSky.b * 0.5f, 1};
    EXPECT_LT(channelGap(at(shot, {250, 70, 0}), half), 2.0f / 255);
    EXPECT_LT(channelGap(at(shot, {160, 180, 0}), kSky), 1.5f / 255) << "beside the overlay";
}

// The overlay is drawn anew only when what it shows changes: a colour, a
// texture under the same name, a frame without it; otherwise the frame shows
// it as it was.
TEST(GlScreenshotTest, TheOverlayIsDrawnAgainOnlyWhenItChanges) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    GlScene scene({0, 0, -8});
    scene.render.textures().add("badge", plain({1, 0, 0, 1}));
    struct Painter : OverlayPainter {
        void paint(Overlay& overlay, TextureLibrary&, Vec2) override {
            // Adds no quads at all, which stands for a frame without an overlay.
            if (!shown) return;
            overlay.quad({20, 20}, {120, 120}, {0, 0}, {1, 1}, {1, 1, 1, 1}, "badge");
            overlay.quad({200, 20}, {300, 120}, {0, 0}, {1, 1}, plainColor, "");
        }
        Color plainColor{0, 1, 0, 1};
        bool shown = true;
    };
    auto owned = std::make_unique<Painter>();
    // The reference is taken before the pointer is moved away. The move hands over ownership but
    // leaves the painter where it is, so the test can go on changing its fields.
    Painter& painter = *owned;
    scene.render.addOverlayPainter(std::move(owned));
    // The count covers only the latest frame, so it has to be read after the frame it is about and
    // before the next.
    const auto overlayDraws = [&] { return scene.render.backend().lastFrameCounts().overlayDraws; };

    const Image first = scene.frame();
    EXPECT_EQ(overlayDraws(), 1);
    EXPECT_LT(channelGap(at(first, {70, 70, 0}), {1, 0, 0, 1}), 1.5f / 255);
    // The kept overlay has to give the very same bytes as the one just drawn.
    EXPECT_EQ(scene.frame().rgba, first.rgba);
    EXPECT_EQ(overlayDraws(), 0) << "unchanged";

    painter.plainColor = {0, 0, 1, 1};
    EXPECT_LT(channelGap(at(scene.frame(), {250, 70, 0}), {0, 0, 1, 1}), 1.5f / 255) << "a new colour";
    EXPECT_EQ(overlayDraws(), 1);
    // The painter gives the same quads as before, so only the new texture behind the name can
    // cause this redraw.
    scene.render.textures().add("badge", plain({1, 1, 0, 1}));
    EXPECT_LT(channelGap(at(scene.frame(), {70, 70, 0}), {1, 1, 0, 1}), 1.5f / 255) << "a new texture";
    EXPECT_EQ(overlayDraws(), 1);

    painter.shown = false;
    EXPECT_LT(channelGap(at(scene.frame(), {70, 70, 0}), kSky), 1.5f / 255) << "no overlay";
    painter.shown = true;
    EXPECT_LT(channelGap(at(scene.frame(), {70, 70, 0}), {1, 1, 0, 1}), 1.5f / 255) << "back as it was";
    // The empty frame didn't discard the kept overlay. What is shown again equals what was last
    // drawn, so it comes back without a draw.
    EXPECT_EQ(overlayDraws(), 0);
}

// What changes after its first frame is drawn changed: a mesh marked
// changed, a texture added again under its name.
TEST(GlScreenshotTest, ChangedMeshesAndTexturesAreDrawnAnew) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    GlScene scene({0, 0, -8});
    // The test keeps its own share of the mesh, so it can change the one the renderer draws.
    auto box = std::make_shared<Mesh>(meshes::box({2, 2, 2}));
    scene.render.textures().add("paint", plain({1, 0, 0, 1}));
    scene.runtime.createObject("Box").addComponent<MeshRenderer>(
        box, std::make_shared<Material>(Material{.texture = "paint", .lit = false}));
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, cyan{0, 1, 1, 1};

    EXPECT_LT(channelGap(scene.frame().pixel(160, 100), red), 1.5f / 255);
    // Texture and mesh colour are multiplied, and both change at once: white times blue gives
    // blue. With the old red texture the pixel would be black, and with the old mesh colour it
    // wouldn't turn blue, so a stale copy of either shows up.
    scene.render.textures().add("paint", plain({1, 1, 1, 1}));
    box->setColor(blue);
    box->markChanged();
    EXPECT_LT(channelGap(scene.frame().pixel(160, 100), blue), 1.5f / 255);
    // The other way round: cyan times white gives cyan. The old white texture would leave the box
    // white, and the old blue mesh would leave it blue.
    scene.render.textures().add("paint", plain(cyan));
    box->setColor({1, 1, 1, 1});
    box->markChanged();
    EXPECT_LT(channelGap(scene.frame().pixel(160, 100), cyan), 1.5f / 255);
}

// A picture is drawn between frames at its own size, by one camera with its
// own light, and leaves the frames as they were.
TEST(GlScreenshotTest, APictureShowsWhatItsCameraSeesAtItsOwnSize) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    GlScene scene({0, 2, -8});
    auto box = std::make_shared<Mesh>(meshes::box({2, 2, 2}));
    GameObject& red = scene.runtime.createObject("Red");
    red.addComponent<MeshRenderer>(box, std::make_shared<Material>(Material{.color = {0.9f, 0.1f, 0.1f, 1}}));
    // Taken before the second camera exists, to compare with the frame drawn after the picture.
    const Image before = scene.frame();

    GameObject& studio = scene.runtime.createObject("Studio");
    studio.transform().setPosition({0, 0, -3});
    studio.transform().lookAt({0, 0, 0});
    Camera& close = studio.addComponent<Camera>();
    close.setEnabled(false);  // not one of the frame's cameras
    close.clearColor = {0.1f, 0.1f, 0.1f, 1};
    // The scene has no Light object, so the sun in the picture comes from this alone.
    Lighting light;
    light.hasSun = true;
    // Shines down and towards +Z, the way the studio camera looks, so the box's near face is lit.
    light.sunDirection = glm::normalize(Vec3(0, -1, 1));
    light.sunColor = {1, 1, 1, 1};
    // Takes over the frame's settings, among them the fog turned off.
    light.settings = scene.render.settings();
    const Image picture = scene.render.renderPicture(close, 96, 64, light);
    ASSERT_EQ(picture.width, 96);
    ASSERT_EQ(picture.height, 64);
    EXPECT_GT(picture.pixel(48, 32).r, 0.4f) << "the box in the middle";
    EXPECT_LT(channelGap(picture.pixel(1, 1), close.clearColor), 1.5f / 255) << "its own background";

    // Drawing the picture at 96 x 64 mustn't leave its size, camera or light behind: the next
    // frame is 320 wide again and equal byte for byte.
    const Image after = scene.frame();
    ASSERT_EQ(after.width, 320);
    EXPECT_EQ(after.rgba, before.rgba) << "the next frame is drawn as if no picture had been taken";
}

}  // namespace
}  // namespace engine
