// Five hundred scene loads in a row, as a long session of play makes them:
// the level scenes of the shipped levels and the pages between them, each
// run for half a second. Resident memory after the first round and after
// the last must stay flat (within a few per cent); growth is a leak or a
// cache that never lets go.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_runtime.h"
#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/global_variables.h"

namespace {

constexpr int kLoads = 500;
constexpr int kFramesEach = 30;

double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void FiveHundredLoads(benchmark::State& state) {
    engine::Log::setEcho(false);
    railhop::LaunchOptions options;
    options.headless = true;
    options.prefs = "memory";
    auto game = railhop::makeHeadlessRuntime(options);
    engine::Runtime& rt = game->runtime;
    const std::vector<int> levels = {1, 3, 6, 10, 14};
    const std::vector<std::string> pages = {"Menu", "TrainSelection", "LevelSelection"};
    double afterFirstRound = 0, last = 0, heapFirst = 0, heapLast = 0;
    for (auto _ : state) {
        for (int load = 0; load < kLoads; ++load) {
            if (load % 2 == 0) {
                railhop::GlobalVariables::iCurrentLevel = levels[static_cast<size_t>(load / 2) % levels.size()];
                railhop::content::startInScene(rt, railhop::content::themeSceneOfLevel(railhop::GlobalVariables::iCurrentLevel));
            } else {
                railhop::content::startInScene(rt, pages[static_cast<size_t>(load / 2) % pages.size()]);
            }
            for (int f = 0; f < kFramesEach; ++f) rt.frame(1.0f / 60);
            // One round has met every scene and made every cache.
            if (load == 2 * static_cast<int>(levels.size() * pages.size()) - 1) {
                afterFirstRound = residentMegabytes();
                heapFirst = heapMegabytes();
            }
        }
        last = residentMegabytes();
        heapLast = heapMegabytes();
    }
    state.counters["heap_after_first_round_mb"] = heapFirst;
    state.counters["heap_after_500_mb"] = heapLast;
    state.counters["rss_after_first_round_mb"] = afterFirstRound;
    state.counters["rss_after_500_mb"] = last;
    state.counters["growth_percent"] = (last - afterFirstRound) / afterFirstRound * 100;
}
BENCHMARK(FiveHundredLoads)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
