#include "engine/app/desktop/desktop_display.h"

#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"

namespace engine {

void DesktopDisplay::apply(const DisplayMode& mode) {
    window_.setWindowedSize(mode.width, mode.height);
    window_.setFullscreen(mode.fullscreen);
    window_.setVsync(mode.vsync);
    fitScreenToWindow(runtime_, window_);
}

}  // namespace engine
