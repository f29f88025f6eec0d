/*
 * Collects the cost of each frame and turns it into two lines of text. Frames are kept one by one,
 * because the percentile and the worst need them all, while load, update, physics and render are
 * only summed. Times since launch count from a static set before main, not from the construction
 * of the object.
 */
#include "app/run_stats.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace railhop {

namespace {

// Set as the program's statics are made, before main.
const RunStats::Clock::time_point kProcessStart = RunStats::Clock::now();

}  // namespace

RunStats::RunStats() = default;

void RunStats::add(double frameSeconds, const engine::FrameTiming& timing, std::string_view scene) {
    const double now = std::chrono::duration<double>(Clock::now() - kProcessStart).count();
    if (frames_.empty()) launchSeconds_ = now;
    // Only the latest scene is compared, so coming back to an earlier scene adds a second entry
    // for it.
    if (sceneFirstFrames_.empty() || sceneFirstFrames_.back().first != scene) sceneFirstFrames_.emplace_back(scene, now);
    loadSeconds_ += timing.load;
    // The part of a frame that loads a scene is the load's, not the drive's.
    frames_.push_back(std::max(0.0, frameSeconds - timing.load));
    sums_.update += timing.update;
    sums_.physics += timing.physics;
    sums_.render += timing.render;
}

std::string RunStats::statsLine() const {
    // At least 1, so that a run without frames prints zeros instead of dividing by zero.
    const auto n = static_cast<double>(std::max<size_t>(1, frames_.size()));
    double total = 0;
    for (double f : frames_) total += f;
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        if (sorted.empty()) return 0.0;
        // Nearest rank, counted from 1 and then moved to an index: 30 frames at 0.95 give 28.5,
        // rounded up to 29, so index 28, the second slowest.
        const auto i = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size()))) - 1;
        return sorted[std::min(i, sorted.size() - 1)];
    };
    constexpr double ms = 1000;
    return fmt::format(
        "stats: load {:.0f} ms, frames {}, mean {:.3f} ms, p95 {:.3f} ms, worst {:.3f} ms, update {:.3f} ms, "
        "physics {:.3f} ms, render {:.3f} ms, rss {:.0f} MB",
        loadSeconds_ * ms, frames_.size(), total / n * ms, at(0.95) * ms, sorted.empty() ? 0.0 : sorted.back() * ms,
        sums_.update / n * ms, sums_.physics / n * ms, sums_.render / n * ms, peakResidentMegabytes());
}

std::string RunStats::launchLine() const {
    std::string line = fmt::format("launch: {:.0f} ms", launchSeconds_ * 1000);
    for (const auto& [scene, at] : sceneFirstFrames_) line += fmt::format(", {} at {:.0f} ms", scene, at * 1000);
    return line;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace railhop
