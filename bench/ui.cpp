// One UI frame of a busy screen: 200 widgets on two canvases (panels,
// texts, images, buttons and a slider), a finger dragging the slider, the
// routing of that touch and the draw list the renderer would read.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace engine;

GameObject& widget(Runtime& rt, const std::string& name, GameObject& parent, Vec2 at, Vec2 size) {
    GameObject& o = rt.createObject(name, &parent.transform());
    auto& r = o.addComponent<RectTransform>();
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return o;
}

void uiFrame(benchmark::State& state) {
    ScriptedInputBackend script;
    Runtime rt;
    Input& input = rt.addSystem<Input>();
    input.setBackend(&script);
    UiSystem& ui = rt.addSystem<UiSystem>(rt, input);

    int widgets = 0;
    GameObject& back = rt.createObject("Back");
    back.addComponent<Canvas>();
    GameObject& hud = rt.createObject("Hud");
    hud.addComponent<Canvas>().sortOrder = 1;
    // 16 panels of 12 widgets: background, title, 4 buttons with labels, 2 icons.
    for (int p = 0; p < 16; ++p) {
        const Vec2 at{-480.0f + static_cast<float>(p % 4) * 320, -300.0f + static_cast<float>(p / 4) * 200};
        GameObject& panel = widget(rt, "Panel" + std::to_string(p), back, at, {300, 180});
        panel.addComponent<UiImage>().sprite = "panel";
        widget(rt, "Title", panel, {0, 70}, {280, 30}).addComponent<UiText>().text = "Level " + std::to_string(p);
        for (int b = 0; b < 4; ++b) {
            GameObject& button = widget(rt, "Button" + std::to_string(b), panel,
                                        {-105.0f + static_cast<float>(b) * 70, 0}, {60, 60});
            button.addComponent<UiImage>();
            button.addComponent<Button>();
            widget(rt, "Label", button, {0, 0}, {60, 20}).addComponent<UiText>().text = std::to_string(b);
        }
        widget(rt, "Star", panel, {-40, -60}, {30, 30}).addComponent<UiImage>().sprite = "star";
        widget(rt, "Lock", panel, {40, -60}, {30, 30}).addComponent<UiImage>().sprite = "lock";
        widgets += 12;
    }
    // The slider with its background, fill and handle, and texts to make 200.
    GameObject& throttle = widget(rt, "Throttle", hud, {560, 0}, {40, 500});
    throttle.addComponent<UiImage>();
    GameObject& fill = widget(rt, "Fill", throttle, {0, 0}, {0, 0});
    fill.addComponent<UiImage>();
    GameObject& handle = widget(rt, "Handle", throttle, {0, 0}, {60, 30});
    handle.addComponent<UiImage>();
    auto& slider = throttle.addComponent<Slider>();
    slider.setDirection(Slider::Direction::BottomToTop);
    slider.setFillRect(fill.getComponent<RectTransform>());
    slider.setHandleRect(handle.getComponent<RectTransform>());
    widgets += 3;
    for (; widgets < 200; ++widgets) {
        widget(rt, "Readout", hud, {-560, -380.0f + static_cast<float>(widgets - 195) * 40}, {120, 30})
            .addComponent<UiText>()
            .text = "88";
    }

    script.touchBegan(slider.screenPointForValue(0.5f));
    rt.frame(1 / 60.f);
    float value = 0;
    size_t drawn = 0;
    for (auto _ : state) {
        value = value > 0.9f ? 0.1f : value + 0.01f;
        script.touchMoved(slider.screenPointForValue(value));
        rt.frame(1 / 60.f);
        const std::vector<UiDrawItem> items = ui.drawList();
        drawn = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["slider"] = slider.value();
}
BENCHMARK(uiFrame);

}  // namespace
