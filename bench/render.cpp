// Frame time of a town-sized scene: ~500 mesh renderers of a few shared
// meshes and materials under a sun, a point light and fog, one camera at
// 1280 x 800; and of levels of the green island with their HUD, as the game
// shows them.
// The GL cases need a display (xvfb-run -a -s "-screen 0 1280x800x24"); under
// Xvfb they measure Mesa's software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/autopilot_run.h"
#include "app/game_runtime.h"
#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/autopilot.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void buildScene(Runtime& runtime, RenderSystem& render) {
    render.setScreenSize(kWidth, kHeight);
    GameObject& cameraObject = runtime.createObject("Camera");
    cameraObject.transform().setPosition({0, 25, -60});
    cameraObject.transform().lookAt({0, 0, 20});
    cameraObject.addComponent<Camera>().clearFlags = CameraClear::Sky;
    GameObject& sun = runtime.createObject("Sun");
    sun.transform().setEulerAngles({45, -30, 0});
    sun.addComponent<Light>();
    GameObject& lamp = runtime.createObject("Lamp");
    lamp.transform().setPosition({0, 2, 0});
    Light& point = lamp.addComponent<Light>();
    point.type = LightType::Point;
    point.range = 20;

    const std::shared_ptr<Mesh> shapes[] = {
        std::make_shared<Mesh>(meshes::box({2, 2, 2})),
        std::make_shared<Mesh>(meshes::cylinder(1, 2, 12)),
        std::make_shared<Mesh>(meshes::sphere(1, 12, 8)),
        std::make_shared<Mesh>(meshes::capsule(0.7f, 2.5f, 10, 3)),
    };
    const std::shared_ptr<Material> paints[] = {
        std::make_shared<Material>(Material{.color = {0.85f, 0.2f, 0.2f, 1}}),
        std::make_shared<Material>(Material{.color = {0.2f, 0.6f, 0.3f, 1}}),
        std::make_shared<Material>(Material{.color = {0.9f, 0.85f, 0.7f, 1}}),
    };
    GameObject& ground = runtime.createObject("Ground");
    ground.addComponent<MeshRenderer>(std::make_shared<Mesh>(meshes::plane(400, 400)), paints[1]);
    for (int i = 0; i < 500; ++i) {
        GameObject& o = runtime.createObject("Thing");
        o.transform().setPosition({static_cast<float>(i % 25 - 12) * 5.0f, 1, static_cast<float>(i / 25) * 5.0f});
        o.transform().setEulerAngles({0, static_cast<float>(i * 17 % 360), 0});
        o.addComponent<MeshRenderer>(shapes[i % 4], paints[i % 3]);
    }
}

void BM_RenderFrameNullBackend(benchmark::State& state) {
    Runtime runtime;
    auto& render = runtime.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
    buildScene(runtime, render);
    for (auto _ : state) runtime.frame(1.0f / 60.0f);
    state.counters["draws"] = static_cast<double>(
        static_cast<NullRenderBackend&>(render.backend()).draws().size());
}
BENCHMARK(BM_RenderFrameNullBackend)->Unit(benchmark::kMicrosecond);

// Each iteration is a whole frame of the desktop loop: events, the runtime's
// frame with its draw calls, and the buffer swap, which waits for the GPU.
void BM_RenderFrameGlBackend(benchmark::State& state) {
    if (!DesktopWindow::displayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x800x24\"");
        return;
    }
    DesktopWindow window({.title = "bench", .width = kWidth, .height = kHeight, .hidden = true});
    {
        Runtime runtime;
        auto& render = runtime.addSystem<RenderSystem>(std::make_unique<GlRenderBackend>());
        buildScene(runtime, render);
        DesktopLoop loop(window, runtime);
        loop.step();  // uploads meshes
        for (auto _ : state) loop.step();
    }
}
BENCHMARK(BM_RenderFrameGlBackend)->Unit(benchmark::kMillisecond);

// A level of the green island at 1280 x 800 with its HUD painted over it,
// as `railhop --stats --after S --level N` drives it: past the opening
// camera tour, the train driven up to its limits; a frame of the desktop
// loop each. Arguments: the level, the sun's shadows on (1) or off (0), and
// the drive going on (1) or held at its sixth second (0: the game paused, the
// same picture every frame, which compares two builds most closely).
// Time is the frame's, CPU that of every thread the frame kept busy, the
// renderer's own included. Counters: the draw calls and triangles of a frame,
// and of them the shadow map's; and the share of frames whose HUD was drawn
// anew rather than shown as it was (hudDrawn). Under Xvfb this is Mesa's
// software renderer on every core; give it two as a small machine has them with
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x800x24" bench_render --benchmark_filter=ThemeScene
// (the label says which it ran with).
void BM_ThemeSceneFrame(benchmark::State& state) {
    if (!DesktopWindow::displayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x800x24\"");
        return;
    }
    DesktopWindow window({.title = "bench", .width = kWidth, .height = kHeight, .hidden = true});
    {
        railhop::LaunchOptions options;
        options.scene = "GreenIland_theme";
        options.level = static_cast<int>(state.range(0));
        options.prefs = "memory";
        railhop::Backends backends;
        backends.render = std::make_unique<GlRenderBackend>();
        auto game = railhop::makeRuntime(options, std::move(backends));
        Runtime& runtime = game->runtime;
        auto& render = *runtime.system<RenderSystem>();
        const auto font = FontAtlas::findDejaVuSans();
        render.addOverlayPainter(std::make_unique<UiPainter>(*runtime.system<UiSystem>(),
                                                             font ? std::make_unique<FontAtlas>(*font) : nullptr));
        railhop::boot(*game, options);
        DesktopLoop loop(window, runtime);
        loop.setFixedDelta(1.0f / 60);
        const auto step = [&] {
            railhop::engageAutopilot(railhop::Autopilot::kCruiseShare);
            loop.step();
        };
        for (int i = 0; i < 6 * 60; ++i) step();  // the tour and a start; uploads meshes and glyphs
        render.settings().shadows = state.range(1) != 0;
        if (state.range(2) == 0) runtime.time().timeScale = 0;
        step();
        int hudDrawn = 0;
        for (auto _ : state) {
            step();
            hudDrawn += render.backend().lastFrameCounts().overlayDraws;
        }
        state.counters["hudDrawn"] = hudDrawn / static_cast<double>(state.iterations());
        const FrameCounts counts = render.backend().lastFrameCounts();
        state.counters["draws"] = counts.drawCalls;
        state.counters["triangles"] = static_cast<double>(counts.triangles);
        state.counters["shadowDraws"] = counts.shadowDrawCalls;
        state.counters["shadowTriangles"] = static_cast<double>(counts.shadowTriangles);
        const char* threads = std::getenv("LP_NUM_THREADS");
        state.SetLabel(threads ? std::string("LP_NUM_THREADS=") + threads : "every core");
    }
}
BENCHMARK(BM_ThemeSceneFrame)
    ->ArgNames({"level", "shadows", "drive"})
    ->Args({6, 1, 1})
    ->Args({14, 1, 1})
    ->Args({6, 0, 1})
    ->Args({6, 1, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
