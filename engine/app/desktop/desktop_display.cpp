/*
 * Compares the requested mode with the last one applied and passes on to the window only the
 * settings that differ.
 */
#include "engine/app/desktop/desktop_display.h"

#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"

namespace engine {

void DesktopDisplay::apply(const DisplayMode& mode) {
    const bool all = !applied_;
    if (all || mode.width != applied_->width || mode.height != applied_->height) {
        window_.setWindowedSize(mode.width, mode.height);
    }
    if (all || mode.fullscreen != applied_->fullscreen) window_.setFullscreen(mode.fullscreen);
    if (all || mode.vsync != applied_->vsync) window_.setVsync(mode.vsync);
    applied_ = mode;
    // The size is read back from the window, as full screen or high DPI can make it differ from
    // the mode's.
    fitScreenToWindow(runtime_, window_);
}

}  // namespace engine
