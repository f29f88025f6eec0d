#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/time.h"

namespace railhop {

// What a run cost, frame by frame, for `--stats`: the scene loads, the frame
// times and where they went, the peak resident memory.
class RunStats {
public:
    using Clock = std::chrono::steady_clock;

    // Counted from the start of the process.
    RunStats();

    // One frame of a scene: its whole time in real seconds, and the runtime's account of it.
    void add(double frameSeconds, const engine::FrameTiming& timing, std::string_view scene);

    // "stats: load L ms, frames N, mean M ms, p95 P ms, worst W ms, update U ms,
    // physics Y ms, render R ms, rss S MB" and "launch: T ms, SCENE at T ms, ..."
    // (from the start of the process to the end of its first frame, and of the
    // first frame of each scene it went on to).
    std::string statsLine() const;
    std::string launchLine() const;

private:
    double launchSeconds_ = 0;
    std::vector<std::pair<std::string, double>> sceneFirstFrames_;
    double loadSeconds_ = 0;
    std::vector<double> frames_;
    engine::FrameTiming sums_;
};

// The most memory the process has held in RAM so far, in megabytes.
double peakResidentMegabytes();

}  // namespace railhop
