#include <benchmark/benchmark.h>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace {

// A behaviour with the usual per-frame chores: read time, move its object,
// touch its transform again after the frame.
class Spinner : public engine::Behaviour {
public:
    void update() override {
        angle_ += 90.0f * time().deltaTime;
        transform().setLocalEulerAngles({0, angle_, 0});
    }
    void lateUpdate() override { height_ = transform().position().y; }
    void fixedUpdate() override { ++steps_; }

private:
    float angle_ = 0;
    float height_ = 0;
    int steps_ = 0;
};

// One frame of a scene with N behaviours, each on its own object, half of
// them children of the other half so world transforms have parents to follow.
void BM_FrameWithBehaviours(benchmark::State& state) {
    engine::Runtime runtime;
    const int n = static_cast<int>(state.range(0));
    engine::Transform* parent = nullptr;
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = runtime.createObject("spinner", i % 2 ? parent : nullptr);
        o.transform().setLocalPosition({static_cast<float>(i % 100), 1, static_cast<float>(i / 100)});
        o.addComponent<Spinner>();
        parent = &o.transform();
    }
    runtime.frame(1 / 60.f);  // starts
    for (auto _ : state) runtime.frame(1 / 60.f);
    state.counters["behaviours"] = n;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
