// Launch to the first drawn frame of the menu: the whole program started as
// a player starts it, in a window when there is a display (else headless),
// timed by its own --stats read-out from process start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include <fmt/format.h>

namespace {

// Runs the game until the menu has shown and returns its "launch:" line.
std::string launchLine(bool headless) {
    const std::string command =
        fmt::format("{} --stats --after 1.5 --prefs memory --no-ads{} 2>&1", RAILHOP_PROGRAM, headless ? " --headless" : "");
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
    const bool headless = std::getenv("DISPLAY") == nullptr;
    const std::regex menuAt(R"(Menu at (\d+) ms)");
    double sum = 0;
    for (auto _ : state) {
        const std::string line = launchLine(headless);
        std::smatch m;
        if (!std::regex_search(line, m, menuAt)) {
            state.SkipWithError(("the menu never showed: " + line).c_str());
            return;
        }
        const double seconds = std::stod(m[1]) / 1000.0;
        sum += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["menu ms"] = sum * 1000.0 / static_cast<double>(state.iterations());
    // Headless, the boot scene's wait passes in game time at once.
    state.SetLabel(headless ? "headless" : "window");
}
BENCHMARK(BM_LaunchToMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
