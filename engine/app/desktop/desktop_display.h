#pragma once

#include "engine/app/display.h"

namespace engine {

class DesktopWindow;
class Runtime;

// The game's window as the display: full screen or a window of the size
// asked for, vertical sync on or off; the runtime's screen follows at once.
class DesktopDisplay final : public Display {
public:
    DesktopDisplay(DesktopWindow& window, Runtime& runtime) : window_(window), runtime_(runtime) {}

    void apply(const DisplayMode& mode) override;

private:
    DesktopWindow& window_;
    Runtime& runtime_;
};

}  // namespace engine
