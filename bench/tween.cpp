#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"

namespace {

// One frame with 10,000 move tweens running (ping-pong forever, so the count
// stays put however long the benchmark runs).
void BM_FrameWithMoveTweens(benchmark::State& state) {
    engine::Runtime runtime;
    auto& tweens = runtime.addSystem<engine::TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = runtime.createObject("mover");
        o.transform().setPosition({static_cast<float>(i), 0, 0});
        tweens.move(o, {static_cast<float>(i), 10, 5}, 2.0f)
            .setEase(engine::Ease::EaseInOutQuad)
            .setLoop(engine::Loop::PingPong);
    }
    for (auto _ : state) runtime.frame(1 / 60.f);
    state.counters["tweens"] = tweens.count();
}
BENCHMARK(BM_FrameWithMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
