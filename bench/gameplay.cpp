#include <benchmark/benchmark.h>

#include "app/game_runtime.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "game/core/global_variables.h"

namespace {

// One headless frame of level 6 (three stops: the longest level built) with
// the train running at full throttle: every component, the physics steps
// the frame calls for and the UI model, at the scenario runner's 1/60 s.
void BM_GameplayFrameOfTheThreeStopLevel(benchmark::State& state) {
    engine::Log::setEcho(false);
    railhop::LaunchOptions options;
    options.prefs = "memory";
    options.scene = "GreenIland_theme";
    options.level = 6;
    auto game = railhop::makeHeadlessRuntime(options);
    railhop::boot(*game, options);
    engine::Runtime& rt = game->runtime;
    constexpr float kFrame = 1.0f / 60.0f;
    // Past the opening camera tour, then on the move.
    for (int i = 0; i < 60 * 8; ++i) rt.frame(kFrame);
    if (engine::GameObject* throttle = rt.find("Accelerometer")) {
        if (auto* slider = throttle->getComponent<engine::Slider>()) slider->setValue(slider->maxValue());
    }
    for (int i = 0; i < 60 * 5; ++i) rt.frame(kFrame);

    for (auto _ : state) rt.frame(kFrame);
    state.counters["x real time"] =
        benchmark::Counter(kFrame * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["components"] = rt.liveComponentCount();
}
BENCHMARK(BM_GameplayFrameOfTheThreeStopLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
