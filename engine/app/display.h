#pragma once

#include <memory>
#include <utility>

#include "engine/core/system.h"

namespace engine {

// How the frames are shown: the player's window settings.
struct DisplayMode {
    bool fullscreen = false;
    int width = 1280;  // the window's size when it is not full screen
    int height = 800;
    bool vsync = false;

    bool operator==(const DisplayMode&) const = default;
};

// Where the frames are shown. The null one (headless runs, tests) shows
// nothing and takes every mode.
class Display {
public:
    virtual ~Display() = default;
    virtual void apply(const DisplayMode& mode) = 0;
};

class NullDisplay final : public Display {
public:
    void apply(const DisplayMode&) override {}
};

// The runtime's display; components reach it with
// runtime().system<DisplaySystem>(). It keeps the mode last asked for, and
// a display handed over later is put in that mode at once.
class DisplaySystem : public System {
public:
    DisplaySystem() : display_(std::make_unique<NullDisplay>()) {}

    const DisplayMode& mode() const { return mode_; }
    void apply(const DisplayMode& mode) {
        mode_ = mode;
        display_->apply(mode_);
    }
    void use(std::unique_ptr<Display> display) {
        display_ = std::move(display);
        display_->apply(mode_);
    }

private:
    std::unique_ptr<Display> display_;
    DisplayMode mode_;
};

}  // namespace engine
