/*
 * Plays the showroom scene with scripted fingers and keys and checks what it draws, sounds and
 * does; two further tests go through the launch functions to get real screenshots. The fixture
 * builds a runtime with input, UI, a null renderer and a recording audio backend, then loads the
 * scene and steps it by hand. Input is queued on the script and takes effect only once frames()
 * runs. In the windowed screenshot test the fixture's own scene serves as a map: it tells at which
 * screen points the picture should show the hood and the buttons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "app/headless_game.h"
#include "content/controls/desktop_controls.h"
#include "content/showroom/showroom.h"
#include "content/showroom/showroom_driver.h"
#include "content/showroom/showroom_hud.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace railhop::content {
namespace {

using engine::Vec2;
using engine::Vec3;

// The input system, the fixture's renderer and the screenshot checks share this size. Points
// worked out in the fixture can be looked up in the windowed picture only while both are equally
// large.
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

// The showroom on the null renderer, with scripted fingers and keys.
class ShowroomTest : public ::testing::Test {
protected:
    // The input and UI systems are already in the runtime here, added by the member initialisers.
    // The scene is registered before it is loaded, and two frames then run so that lastFrame() has
    // something to show.
    ShowroomTest() {
        input.setBackend(&script);
        auto backend = std::make_unique<engine::NullRenderBackend>();
        // Ownership moves to the render system below; this plain pointer stays for the tests to
        // inspect and is good only as long as the runtime lives.
        null = backend.get();
        render.emplace(&rt.addSystem<engine::RenderSystem>(std::move(backend)));
        (*render)->setScreenSize(kWidth, kHeight);
        auto recording = std::make_unique<engine::RecordingAudioBackend>(rt.time());
        audio = recording.get();
        rt.addSystem<engine::AudioSystem>(rt.time(), std::move(recording));
        rt.addSystem<engine::ControlBindings>(rt, input, ui, desktopControls());
        registerShowroom(rt);
        rt.loadScene(kShowroomScene);
        frames(2);
    }

    void frames(int n) {
        // The step is fixed, so 60 frames are one second of game time however fast the machine is.
        for (int i = 0; i < n; ++i) rt.frame(1 / 60.f);
    }
    engine::GameObject& named(const std::string& name) {
        engine::GameObject* o = rt.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    ShowroomDriver& train() { return *rt.findObjectOfType<ShowroomDriver>(); }
    Vec2 centreOf(const std::string& name) { return *ui.screenCentre(named(name)); }

    // Declared before the runtime so that it is destroyed after it: the input system holds a
    // pointer to this script.
    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    // Members are initialised in the order they are declared, so rt must stand above this line,
    // and input above ui, which takes it as an argument.
    engine::Input& input = rt.addSystem<engine::Input>(Vec2(kWidth, kHeight));
    engine::UiSystem& ui = rt.addSystem<engine::UiSystem>(rt, input);
    std::optional<engine::RenderSystem*> render;
    engine::NullRenderBackend* null = nullptr;
    engine::RecordingAudioBackend* audio = nullptr;
};

TEST_F(ShowroomTest, HasTheGameControlsUnderTheirNames) {
    for (const char* slider : {"Accelerometer", "DirectionChangeSlider"}) {
        EXPECT_NE(named(slider).getComponent<engine::Slider>(), nullptr) << slider;
    }
    for (const char* button : {"Horn", "Brake", "Reverse", "CameraButton", "PauseButton", "Light", "Sound"}) {
        const auto* b = named(button).getComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << button;
        EXPECT_TRUE(b->isInteractable()) << button;
    }
    EXPECT_FALSE(named("Locked").getComponent<engine::Button>()->isInteractable());
}

TEST_F(ShowroomTest, UsesEveryRendererFeature) {
    const auto& passes = null->lastFrame();
    ASSERT_EQ(passes.size(), 2u) << "the main view and the map";
    const auto& main = passes[0];
    const auto& map = passes[1];
    EXPECT_EQ(main.camera.clear, engine::CameraClear::Sky);
    EXPECT_GT(main.casters, 0u) << "the sun throws shadows in the main view";
    EXPECT_FALSE(map.camera.shadows);
    EXPECT_TRUE(main.lighting.hasSun);
    EXPECT_EQ(main.lighting.pointLights.size(), 4u) << "three lamps and the headlight";
    EXPECT_TRUE(main.lighting.settings.fog);
    bool sprites = false, pebbles = false, pebblesOnMap = false;
    for (const auto& d : main.draws) {
        sprites = sprites || (d.transparent && d.objectName == "Cloud");
        pebbles = pebbles || d.objectName == "Pebble";
    }
    for (const auto& d : map.draws) pebblesOnMap = pebblesOnMap || d.objectName == "Pebble";
    EXPECT_TRUE(sprites) << "clouds are sprites";
    EXPECT_TRUE(pebbles) << "small things near the camera are drawn";
    EXPECT_FALSE(pebblesOnMap) << "the map leaves them out";
    // The second coach wears a paint of its own over the coaches' shared one.
    engine::Color body1, body2;
    for (const auto* d : null->draws()) {
        // Several objects may be called Body, so the parent's name tells them apart. One whose
        // parent is not Coach1 counts as the second colour.
        if (d->objectName != "Body") continue;
        (d->object->transform().parent()->gameObject().name() == "Coach1" ? body1 : body2) = d->material.color;
    }
    EXPECT_NE(body1, body2);
}

TEST_F(ShowroomTest, TheControlsDriveTheTrainAsFingersAndKeysWould) {
    const float start = train().distance;
    engine::Slider& throttle = *named("Accelerometer").getComponent<engine::Slider>();
    // A finger pushes the throttle from its foot all the way up.
    script.touchBegan(throttle.screenPointForValue(0), 1);
    frames(1);
    // The finger ends 20 pixels above the top of the slider, and the value must still stop at
    // exactly 1. The same touch id in all three calls makes them one drag, and the frames between
    // let each step be seen.
    script.touchMoved(throttle.screenPointForValue(1) + Vec2(0, 20), 1);
    frames(1);
    script.touchEnded(throttle.screenPointForValue(1), 1);
    // Four seconds of game time for the train to gather speed.
    frames(240);
    EXPECT_FLOAT_EQ(throttle.value(), 1.0f);
    EXPECT_GT(train().speed(), 5.0f);
    EXPECT_GT(train().distance, start + 10);

    // The space bar holds the brake: the train stops, and stays stopped while it is held.
    script.keyDown("space");
    // The throttle was left at 1 and nothing here pulls it back, so the brake has to win against
    // it within five seconds.
    frames(300);
    EXPECT_TRUE(named("Brake").getComponent<engine::Button>()->pressed());
    EXPECT_NEAR(train().speed(), 0.0f, 1e-4f);
    script.keyUp("space");
    frames(2);

    // The horn sounds while its button is held.
    script.touchBegan(centreOf("Horn"), 2);
    frames(3);
    EXPECT_EQ(audio->live("horn").size(), 1u);
    script.touchEnded(centreOf("Horn"), 2);
    frames(3);
    EXPECT_TRUE(audio->live("horn").empty());

    // The light key switches the lamps off.
    script.keyDown("l");
    // The lamps must stay off after the key is let go, so the key toggles them and does not merely
    // hold them off.
    frames(2);
    script.keyUp("l");
    frames(3);
    // Four point lights were listed before. An empty list means that the headlight goes out
    // together with the three lamps.
    EXPECT_TRUE(null->lastFrame()[0].lighting.pointLights.empty());
}

// The executable's own path: a screenshot after half a second in a hidden
// window, checked where the sky, the standing train and a button must be.
TEST_F(ShowroomTest, AScreenshotShowsSkyTrainAndButtonsWhereTheyAre) {
    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "showroom.png";
    // A picture from an earlier run would otherwise pass for a new one.
    std::filesystem::remove(shot);
    LaunchOptions options;
    options.scene = kShowroomScene;
    options.prefs = "memory";
    options.screenshot = shot.string();
    options.screenshotAfter = 0.5f;
    // This starts a game of its own in a window; the fixture's runtime takes no part in it.
    ASSERT_EQ(runWindowed(options), 0);
    const std::optional<engine::Image> image = engine::loadPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);
    // Screen points have their origin at the bottom left, the picture's rows at the top.
    auto at = [&](Vec2 p) { return image->pixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)); };

    for (float x : {300.0f, 1000.0f}) {
        const engine::Color sky = at({x, kHeight - 3.0f});
        EXPECT_GT(sky.b, 0.55f) << "sky at the top, x " << x;
        EXPECT_GT(sky.b, sky.r + 0.1f) << "sky at the top, x " << x;
    }

    const engine::Camera* camera = (*render)->mainCamera();
    ASSERT_NE(camera, nullptr);
    // The fixture has run two frames and the window half a second. The point agrees in both only
    // because the train is standing still.
    const Vec3 hood = camera->worldToScreenPoint(named("Hood").transform().position());
    // A point behind the camera would give a screen position that means nothing, so depth is
    // checked before the pixel is read.
    ASSERT_GT(hood.z, 0);
    const engine::Color red = at(Vec2(hood));
    EXPECT_GT(red.r, 0.45f) << "the locomotive's red hood where it stands";
    // Comparing channels with each other holds the hue to red whatever the brightness of the light
    // on it.
    EXPECT_GT(red.r, 2 * red.g);
    EXPECT_GT(red.r, 2 * red.b);

    // The horn button's amber, beside its icon.
    const engine::Rect horn = named("Horn").getComponent<engine::RectTransform>()->screenRect();
    // Twelve pixels in from the left edge at half height lies on the button's face and misses the
    // icon.
    const engine::Color amber = at({horn.x + 12, horn.y + horn.height / 2});
    EXPECT_GT(amber.r, 0.8f);
    EXPECT_GT(amber.g, 0.45f);
    EXPECT_LT(amber.b, 0.35f);
    // The locked button's grey, for it can't be used.
    const engine::Rect locked = named("Locked").getComponent<engine::RectTransform>()->screenRect();
    const engine::Color grey = at({locked.x + 8, locked.y + locked.height / 2});
    // Red and blue nearly equal means no tint. The amber above has them at least 0.45 apart, so an
    // unlocked look would fail.
    EXPECT_LT(std::abs(grey.r - grey.b), 0.12f);
}

// `screenshot PATH` in a script: a script error headless, a picture when
// the script runs in a (hidden) window.
TEST(ShowroomScriptTest, AScriptTakesScreenshotsOnlyWhenRendering) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir());
    const std::filesystem::path shot = dir / "scripted.png";
    const std::filesystem::path script = dir / "screenshot.scenario";
    std::filesystem::remove(shot);
    {
        // The block closes the stream, so the whole script is on disk before a run opens it.
        std::ofstream out(script);
        out << "boot\nframes 3\nscreenshot \"" << shot.string() << "\"\n";
    }
    LaunchOptions options;
    options.scene = kShowroomScene;
    options.script = script.string();
    options.headless = true;
    // The headless half comes before the display check so that it also runs on machines without a
    // display. The script error is reported as exit code 2.
    EXPECT_EQ(runHeadless(options), 2);
    EXPECT_FALSE(std::filesystem::exists(shot));

    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    // The same script and options are used again, so only the way of running differs between the
    // failure and the picture.
    options.headless = false;
    ASSERT_EQ(runWindowed(options), 0);
    const std::optional<engine::Image> image = engine::loadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kWidth);
}

}  // namespace
}  // namespace railhop::content
