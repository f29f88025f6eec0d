#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "engine/app/desktop/desktop_window.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/render_system.h"
#include "game/cameras/camera_smooth_follow_with_rotation.h"
#include "game/gameplay/game_play_manager.h"
#include "tests/content/game_world.h"
#include "tests/content/picture_variety.h"
#include "tests/content/theme_fixtures.h"

namespace railhop::content::test {
namespace {

using engine::Vec3;

// Where pictures are kept for a person to look at: $RAILHOP_LOOK_DIR, or
// null when they are not (encoding PNGs is most of the test's time in the
// sanitizer build).
const char* lookDir() { return std::getenv("RAILHOP_LOOK_DIR"); }

// Keeps the picture as NAME.png in the look folder, if there is one.
void keep(engine::RenderSystem& render, const std::string& name) {
    const char* dir = lookDir();
    if (!dir) return;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(render.saveScreenshot(std::filesystem::path(dir) / (name + ".png")));
}

struct View {
    const char* name;
    const char* anchor;  // a scene object to stand by
    Vec3 offset;         // from the anchor, in its own space
    Vec3 lookOffset;     // what to look at, likewise
};

TEST(ThemeLookTest, LevelSixDrawsItsWorldFromEveryCorner) {
    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    engine::DesktopWindow window({.title = "theme look", .width = 1280, .height = 800, .hidden = true});
    {
        GameWorld w(std::make_unique<engine::GlRenderBackend>());
        auto* render = w.runtime.system<engine::RenderSystem>();
        render->setScreenSize(1280, 800);
        w.load(6);
        w.run(0.5f);
        engine::GameObject* camera = w.runtime.find("Main Camera");
        ASSERT_NE(camera, nullptr);
        camera->getComponent<CameraSmoothFollowWithRotation>()->setEnabled(false);
        const View views[] = {
            {"junction", "DirectionBoard", {-2, 3, -34}, {3, 0.5f, 0}},
            {"signal", "Signal1", {-2.5f, 3, -40}, {3, 3, 0}},
            {"crossing", "HornZone", {-7, 4, 30}, {0, 0, 75}},
            {"bridge", "BridgeView_1", {0, 0, 0}, {0, 0, 10}},
            {"station", "StationViewRight", {0, 0, 0}, {0, 0, 10}},
            {"start", "TrainPos", {6, 3, 22}, {0, 1.5f, -10}},
            {"driver", "DriverView", {0, 0, 0}, {0, 0, 10}},
        };
        for (const View& v : views) {
            SCOPED_TRACE(v.name);
            engine::GameObject* anchor = w.runtime.find(v.anchor);
            ASSERT_NE(anchor, nullptr) << v.anchor;
            const engine::Transform& t = anchor->transform();
            const Vec3 eye = t.transformPoint(v.offset);
            camera->transform().setPosition(eye);
            camera->transform().lookAt(t.transformPoint(v.lookOffset));
            w.frame();
            keep(*render, std::string("level6_") + v.name);
            EXPECT_GT(variety(render->readPixels()), 30u) << "a picture of " << v.name << " with hardly anything in it";
        }

        // The ten trains side by side, on open ground away from the line.
        const Vec3 yard = w.runtime.find("TrainPos")->transform().transformPoint({12, 1, -20});
        const auto& trains = GamePlayManager::Instance->_DiffTrains;
        for (size_t i = 0; i < trains.size(); ++i) {
            engine::GameObject& t = w.runtime.instantiate(*trains[i], yard + Vec3(7.0f * static_cast<float>(i), 0, 0),
                                                          engine::Quat(1, 0, 0, 0));
            t.setActive(true);
        }
        camera->transform().setPosition(yard + Vec3(-10, 8, 28));
        camera->transform().lookAt(yard + Vec3(28, 0, -6));
        w.frame();
        keep(*render, "trains");
        EXPECT_GT(variety(render->readPixels()), 30u) << "the trains side by side";
    }
}

engine::Color meanColour(const engine::Image& image) {
    engine::Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = 0; y < image.height; y += 8) {
        for (int x = 0; x < image.width; x += 8, ++n) {
            const engine::Color c = image.pixel(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
        }
    }
    return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n), 1};
}

// Each theme at the start of a level of its own, seen from beside the
// platform ahead of the train: five places that do not look alike.
TEST(ThemeLookTest, EveryThemeIsItsOwnPlace) {
    if (!engine::DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    engine::DesktopWindow window({.title = "theme look", .width = 1280, .height = 800, .hidden = true});
    std::vector<std::pair<int, std::string>> levels;
    for (const ThemeLevel& t : kThemeLevels) levels.emplace_back(t.level, t.scene);
    const FixtureFiles fixture(levels);
    std::vector<engine::Color> means;
    GameWorld w(std::make_unique<engine::GlRenderBackend>(), fixture.files);
    ASSERT_TRUE(w.registered);
    auto* render = w.runtime.system<engine::RenderSystem>();
    render->setScreenSize(1280, 800);
    for (const ThemeLevel& t : kThemeLevels) {
        SCOPED_TRACE(t.scene);
        w.load(t.level, 1, t.scene);
        engine::GameObject* camera = w.runtime.find("Main Camera");
        ASSERT_NE(camera, nullptr);
        // Nothing looks at the frames that settle the scene: they draw nothing.
        auto* lens = camera->getComponent<engine::Camera>();
        lens->setEnabled(false);
        w.run(0.1f);
        lens->setEnabled(true);
        camera->getComponent<CameraSmoothFollowWithRotation>()->setEnabled(false);
        const engine::Transform& start = w.runtime.find("TrainPos")->transform();
        camera->transform().setPosition(start.transformPoint({7, 4, 30}));
        camera->transform().lookAt(start.transformPoint({-1, 1.5f, -6}));
        w.frame();
        keep(*render, std::string("theme_") + t.scene);
        const engine::Image picture = render->readPixels();
        EXPECT_GT(variety(picture), 30u) << "a picture with hardly anything in it";
        means.push_back(meanColour(picture));

        // The free view once it has settled behind the train: 10 m behind
        // its anchor, turned 10 degrees, 3.5 m above it.
        const engine::Transform& anchor = w.runtime.find("FreeHandDriverView")->transform();
        const engine::Vec3 back =
            engine::math::angleAxis(anchor.eulerAngles().y - 10, engine::math::kUp) * engine::Vec3(0, 0, -10);
        camera->transform().setPosition(anchor.position() + back + engine::Vec3(0, 3.5f, 0));
        camera->transform().lookAt(anchor.position());
        w.frame();
        keep(*render, std::string("theme_") + t.scene + "_free");
        EXPECT_GT(variety(render->readPixels()), 30u) << "the free view with hardly anything in it";

        // Where the driver must act, from the cab's height 150 m before: a
        // red signal and a speed sign, each on a straight; only for a person to look at.
        if (!lookDir()) continue;
        w.runtime.findIncludingInactive("RedAspect")->setActive(true);
        for (const auto& [name, anchor, look] : {std::tuple{"signal", "Signal1", Vec3(3.4f, 5.3f, 0)},
                                                 std::tuple{"limit", "SpeedLimit30", Vec3(3.4f, 3.5f, 0)}}) {
            const engine::Transform& at = w.runtime.find(anchor)->transform();
            camera->transform().setPosition(at.transformPoint({0, 3.8f, -150}));
            camera->transform().lookAt(at.transformPoint(look));
            w.frame();
            keep(*render, std::string("theme_") + t.scene + "_" + name);
        }
    }
    for (size_t i = 0; i < means.size(); ++i) {
        for (size_t j = i + 1; j < means.size(); ++j) {
            const engine::Color& a = means[i];
            const engine::Color& b = means[j];
            const float apart = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            EXPECT_GT(apart, 0.08f) << kThemeLevels[i].scene << " looks like " << kThemeLevels[j].scene;
        }
    }
}

}  // namespace
}  // namespace railhop::content::test
