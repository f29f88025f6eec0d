/*
 * Averages the frame time in update() and prints it as milliseconds and frames per second in
 * onGui().
 */
#include "content/showroom/frame_time_label.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"

namespace railhop::content {

void FrameTimeLabel::update() {
    const float dt = runtime().time().unscaledDeltaTime;
    // Each frame moves a tenth of the way: from 10 ms, a 20 ms frame gives 11 ms. The first frame
    // is taken whole.
    smoothed_ = smoothed_ > 0 ? smoothed_ + (dt - smoothed_) * 0.1f : dt;
}

void FrameTimeLabel::onGui(engine::Gui& gui) {
    if (smoothed_ <= 0) return;
    const engine::Vec2 screen = gui.screenSize();
    const float height = screen.y / 40;
    gui.label({8, screen.y - height * 1.6f, screen.x, height * 1.4f},
              fmt::format("{:.1f} ms ({:.0f} fps)", smoothed_ * 1000, 1 / smoothed_), static_cast<int>(height), color);
}

}  // namespace railhop::content
