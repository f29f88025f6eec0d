// One UI frame of a busy screen: 200 widgets on two canvases (panels,
// texts, images, buttons and a slider) with a finger dragging the slider.
// uiFrame measures the model: the routing of that touch and the draw list
// the renderer reads. uiFramePainted adds turning the list into the
// overlay's triangles (text laid out from the glyph atlas); uiFrameDrawnGl
// draws it with OpenGL in a window and swaps, which needs a display
// (xvfb-run -a -s "-screen 0 1280x800x24" measures Mesa's software renderer).

#include <benchmark/benchmark.h>

#include <string>

#include "content/sprites/game_sprites.h"
#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_render_backend.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace engine;
namespace sprite = railhop::content::sprite;

GameObject& widget(Runtime& rt, const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
    GameObject& o = rt.createObject(name, &parent.transform());
    auto& r = o.addComponent<RectTransform>();
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return o;
}

// The screen of 200 widgets and the slider that the finger drags.
struct BusyScreen {
    ScriptedInputBackend script;
    Runtime rt;
    Input& input = rt.addSystem<Input>();
    UiSystem& ui = rt.addSystem<UiSystem>(rt, input);
    Slider* slider = nullptr;
    float value = 0;

    BusyScreen() {
        input.setBackend(&script);
        int widgets = 0;
        GameObject& back = rt.createObject("Back");
        back.addComponent<Canvas>();
        GameObject& hud = rt.createObject("Hud");
        hud.addComponent<Canvas>().sortOrder = 1;
        // 16 panels of 12 widgets: background, title, 4 buttons with labels, 2 icons.
        for (int p = 0; p < 16; ++p) {
            const Vec2 at{-480.0f + static_cast<float>(p % 4) * 320, -300.0f + static_cast<float>(p / 4) * 200};
            GameObject& panel = widget(rt, "Panel" + std::to_string(p), back, at, {300, 180});
            panel.addComponent<UiImage>().sprite = sprite::kPanel;
            widget(rt, "Title", panel, {0, 70}, {280, 30}).addComponent<UiText>().text = "Level " + std::to_string(p);
            for (int b = 0; b < 4; ++b) {
                GameObject& button = widget(rt, "Button" + std::to_string(b), panel,
                                            {-105.0f + static_cast<float>(b) * 70, 0}, {60, 60});
                button.addComponent<UiImage>().sprite = sprite::kRound;
                button.addComponent<Button>();
                widget(rt, "Label", button, {0, 0}, {60, 20}).addComponent<UiText>().text = std::to_string(b);
            }
            widget(rt, "Star", panel, {-40, -60}, {30, 30}).addComponent<UiImage>().sprite = sprite::kStar;
            widget(rt, "Coin", panel, {40, -60}, {30, 30}).addComponent<UiImage>().sprite = sprite::kCoin;
            widgets += 12;
        }
        // The slider with its background, fill and handle, and texts to make 200.
        GameObject& throttle = widget(rt, "Throttle", hud, {560, 0}, {40, 500});
        throttle.addComponent<UiImage>();
        GameObject& fill = widget(rt, "Fill", throttle, {0, 0}, {0, 0});
        fill.addComponent<UiImage>();
        GameObject& handle = widget(rt, "Handle", throttle, {0, 0}, {60, 30});
        handle.addComponent<UiImage>();
        slider = &throttle.addComponent<Slider>();
        slider->setDirection(Slider::Direction::BottomToTop);
        slider->setFillRect(fill.getComponent<RectTransform>());
        slider->setHandleRect(handle.getComponent<RectTransform>());
        widgets += 3;
        for (; widgets < 200; ++widgets) {
            widget(rt, "Readout", hud, {-560, -380.0f + static_cast<float>(widgets - 195) * 40}, {120, 30})
                .addComponent<UiText>()
                .text = "88";
        }
        script.touchBegan(slider->screenPointForValue(0.5f));
        rt.frame(1 / 60.f);
    }

    // The finger moves on; the next frame will see it.
    void drag() {
        value = value > 0.9f ? 0.1f : value + 0.01f;
        script.touchMoved(slider->screenPointForValue(value));
    }

    RenderSystem& paintWith(std::unique_ptr<RenderBackend> backend) {
        auto& render = rt.addSystem<RenderSystem>(std::move(backend));
        const auto font = FontAtlas::findDejaVuSans();
        render.addOverlayPainter(std::make_unique<UiPainter>(ui, font ? std::make_unique<FontAtlas>(*font) : nullptr));
        railhop::content::registerGameSprites(render.textures());
        return render;
    }
};

void uiFrame(benchmark::State& state) {
    BusyScreen screen;
    size_t drawn = 0;
    for (auto _ : state) {
        screen.drag();
        screen.rt.frame(1 / 60.f);
        const std::vector<UiDrawItem> items = screen.ui.drawList();
        drawn = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["slider"] = screen.slider->value();
}
BENCHMARK(uiFrame);

void uiFramePainted(benchmark::State& state) {
    BusyScreen screen;
    auto backend = std::make_unique<NullRenderBackend>();
    const NullRenderBackend& null = *backend;
    screen.paintWith(std::move(backend));
    screen.rt.frame(1 / 60.f);  // the glyphs go into the atlas
    for (auto _ : state) {
        screen.drag();
        screen.rt.frame(1 / 60.f);
    }
    state.counters["triangles"] = static_cast<double>(null.lastOverlay().indices().size() / 3);
}
BENCHMARK(uiFramePainted)->Unit(benchmark::kMicrosecond);

void uiFrameDrawnGl(benchmark::State& state) {
    if (!DesktopWindow::displayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x800x24\"");
        return;
    }
    DesktopWindow window({.title = "bench", .width = 1280, .height = 800, .hidden = true});
    {
        BusyScreen screen;
        screen.paintWith(std::make_unique<GlRenderBackend>()).setScreenSize(1280, 800);
        DesktopLoop loop(window, screen.rt);
        loop.setFixedDelta(1.0f / 60);
        loop.step();  // uploads the textures
        for (auto _ : state) {
            screen.drag();
            loop.step();
        }
    }
}
BENCHMARK(uiFrameDrawnGl)->Unit(benchmark::kMillisecond);

}  // namespace
