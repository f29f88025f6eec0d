#pragma once

#include <optional>

#include "engine/app/display.h"

namespace engine {

class DesktopWindow;
class Runtime;

// The game's window as the display: full screen or a window of the size
// asked for, vertical sync on or off; the runtime's screen follows at once.
// Only what differs from the mode last applied is done, so a window the
// player has dragged to another size keeps it until the size is chosen anew.
class DesktopDisplay final : public Display {
public:
    DesktopDisplay(DesktopWindow& window, Runtime& runtime) : window_(window), runtime_(runtime) {}

    void apply(const DisplayMode& mode) override;

private:
    DesktopWindow& window_;
    Runtime& runtime_;
    std::optional<DisplayMode> applied_;
};

}  // namespace engine
