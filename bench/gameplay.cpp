#include <benchmark/benchmark.h>

#include "app/autopilot_run.h"
#include "app/game_runtime.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "game/core/global_variables.h"
#include "game/gameplay/autopilot.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_restart.h"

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

// "Restart from last station" on level 50, the longest (the autopilot's
// drive leaves its fourth station some eleven minutes in): from the click to
// the train back at that departure, the loading page's two seconds of frames,
// the scene's build and the fast replay of the level up to the departure.
void BM_RestartFromTheLastStationOfTheLongestLevel(benchmark::State& state) {
    engine::Log::setEcho(false);
    railhop::LaunchOptions options;
    options.prefs = "memory";
    options.level = 50;
    options.scene = railhop::startScene(options);
    auto game = railhop::makeHeadlessRuntime(options);
    railhop::boot(*game, options);
    engine::Runtime& rt = game->runtime;
    constexpr float kFrame = 1.0f / 60.0f;
    using railhop::GamePlayManager;
    const auto leftTheFourth = [] {
        return GamePlayManager::Instance && GamePlayManager::Instance->_iStationNo == 4 &&
               railhop::GlobalVariables::mGameState == railhop::eGAME_STATE::GamePlay;
    };
    for (int i = 0; i < 60 * 60 * 20 && !leftTheFourth(); ++i) {
        railhop::engageAutopilot(railhop::Autopilot::kCruiseShare);
        rt.frame(kFrame);
    }
    railhop::disengageAutopilot();
    const auto* restart = rt.system<railhop::LevelRestart>();
    if (!leftTheFourth() || !restart) {
        state.SkipWithError("the autopilot did not leave the fourth station");
        return;
    }
    const double replayed = static_cast<double>(restart->departureFrame());
    for (auto _ : state) {
        GamePlayManager::Instance->OnRestartFromStationClick();
        do rt.frame(kFrame);
        while (restart->requested());
    }
    state.counters["frames replayed"] = replayed;
    state.counters["game minutes"] = replayed * kFrame / 60;
}
BENCHMARK(BM_RestartFromTheLastStationOfTheLongestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
