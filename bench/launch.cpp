// Launch to the first drawn frame of the menu: the whole program started as
// a player starts it, in a window on the real clock (the boot scene's second
// included), stopped by an interrupt once the menu has had time to show, and
// timed by its own --stats read-out from process start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/app/desktop/desktop_window.h"

namespace {

// Runs the game for three seconds and returns its "launch:" line.
std::string launchLine() {
    const std::string command =
        fmt::format("timeout -s INT 3 {} --stats --prefs memory --no-ads 2>&1", RAILHOP_PROGRAM);
    FILE* out = popen(command.c_str(), "r");
    if (!out) return {};
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    pclose(out);
    const auto at = text.find("launch:");
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

void BM_LaunchToMenu(benchmark::State& state) {
    if (!engine::DesktopWindow::displayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x800x24\"");
        return;
    }
    double sum = 0;
    for (auto _ : state) {
        const std::string line = launchLine();
        const auto at = line.find("Menu at ");
        if (at == std::string::npos) {
            state.SkipWithError(("the menu never showed: " + line).c_str());
            return;
        }
        const double seconds = std::stod(line.substr(at + 8)) / 1000.0;
        sum += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["menu ms"] = sum * 1000.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LaunchToMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
