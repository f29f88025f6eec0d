/*
 * Checks the small visual components by running them in a real Runtime with chosen frame times and
 * comparing the result with values worked out by hand. Most objects are built inactive, given
 * their settings and then activated, because a component may read its settings as it wakes. Time
 * moves only through frames, so each result depends on the number and length of the frames given.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_image.h"
#include "game/visuals/dont_destroy.h"
#include "game/visuals/fps_display.h"
#include "game/visuals/frame_rate_manager.h"
#include "game/visuals/glowing_a.h"
#include "game/visuals/rotate_component.h"
#include "game/visuals/uv_mapping.h"

namespace railhop {
namespace {

class VisualsTest : public ::testing::Test {
protected:
    // Components get their settings before they wake, as in a built scene.
    template <typename T>
    T& make(const char* name, void (*set)(T&) = nullptr) {
        engine::GameObject& o = rt.createObject(name);
        o.setActive(false);
        T& c = o.addComponent<T>();
        // The parameter is a plain function pointer, so a lambda passed here must not capture
        // anything. Null keeps the component's defaults.
        if (set) set(c);
        o.setActive(true);
        return c;
    }
    void frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    engine::Runtime rt;
};

TEST_F(VisualsTest, TheRotationKeepsItsRateWhateverTheFrameTimes) {
    auto& r = make<rotateComponent>("Fan", [](rotateComponent& c) { c.xx = 90, c.speed = 0.5f; });
    frames(1, 1 / 30.f);
    const float before = r.transform().localEulerAngles().x;
    frames(3, 1 / 120.f);
    frames(1, 1 / 60.f);
    // The rate is 90 x 0.5, or 45 degrees per second. The four uneven frames last 0.0417 s
    // together, which gives 1.875 degrees.
    EXPECT_NEAR(r.transform().localEulerAngles().x - before, 45 * (3 / 120.f + 1 / 60.f), 1e-3f);
}

TEST_F(VisualsTest, TextureScrollsOnlyAlongTheChosenAxes) {
    auto material = std::make_shared<engine::Material>();
    material->textureOffset = {0.5f, 0.25f};
    engine::GameObject& belt = rt.createObject("Belt");
    belt.setActive(false);
    auto& renderer = belt.addComponent<engine::MeshRenderer>(nullptr, material);
    auto& uv = belt.addComponent<UVMapping>();
    uv.mf_XSpeed = 1;
    uv.mf_YSpeed = 2;
    uv.mb_IsYMovement = true;
    belt.setActive(true);
    frames(30, 0.01f);
    EXPECT_EQ(uv._Material, &renderer.material()) << "the renderer's own copy";
    EXPECT_NEAR(renderer.material().textureOffset.x, 0.5f, 1e-5f);
    // Thirty frames of 0.01 s at speed 2 add 0.6. The x speed is 1, but without its flag x stays
    // at 0.5.
    EXPECT_NEAR(renderer.material().textureOffset.y, 0.25f + 0.6f, 1e-4f);
    EXPECT_EQ(material->textureOffset, engine::Vec2(0.5f, 0.25f)) << "the shared material is left alone";

    uv.mb_IsYMovement = false;
    renderer.material().textureOffset = {9, 9};
    frames(5);
    EXPECT_EQ(renderer.material().textureOffset, engine::Vec2(9, 9)) << "no flag: never written";
}

TEST_F(VisualsTest, TheGlowAlternatesEveryHalfSecond) {
    engine::GameObject& o = rt.createObject("Glow");
    auto& image = o.addComponent<engine::UiImage>();
    // Black matches neither glow colour, so the first match below has to come from a flip.
    image.color = {0, 0, 0, 1};
    auto& glow = o.addComponent<glowingA>();
    glow._color1 = {1, 0, 0, 1};
    glow._color2 = {0, 1, 0, 1};
    frames(30, 0.5f / 30);
    EXPECT_EQ(image.color, glow._color2) << "the first flip shows the second colour";
    frames(30, 0.5f / 30);
    EXPECT_EQ(image.color, glow._color1);
    EXPECT_EQ(glow.colorTag, 0);
}

TEST_F(VisualsTest, SmallHelpers) {
    make<FrameRateManager>("Rate");
    EXPECT_EQ(rt.time().targetFrameRate, 60);

    rt.registerScene("Next", [](engine::Scene&) {});
    engine::GameObject& kept = make<DontDestroy>("Music").gameObject();
    rt.createObject("Gone");
    rt.loadScene("Next");
    frames(1);
    EXPECT_EQ(rt.find("Music"), &kept);
    EXPECT_EQ(rt.find("Gone"), nullptr);

    auto& fps = make<FPSDisplay>("Fps");
    frames(200, 0.02f);
    EXPECT_EQ(fps.Text(), "20.0 ms (50 fps)");
    // Game time stands still from here on, so a counter based on it would lose its reading.
    rt.time().timeScale = 0;
    frames(5, 0.02f);
    EXPECT_EQ(fps.Text(), "20.0 ms (50 fps)") << "real frame time, not the paused game's";

    engine::Gui gui;
    gui.begin({1280, 800});
    fps.onGui(gui);
    // An assertion, because reading the first label of an empty list below would be undefined.
    ASSERT_EQ(gui.labels().size(), 1u);
    const engine::GuiLabel& label = gui.labels()[0];
    // The strip spans the full width and sits at the bottom edge: 800 - 16 = 784.
    EXPECT_EQ(label.rect, (engine::Rect{0, 784, 1280, 16}));
    EXPECT_EQ(label.fontSize, 20);
    EXPECT_EQ(label.color, (engine::Color{0, 0, 0.5f, 1}));
}

}  // namespace
}  // namespace railhop
