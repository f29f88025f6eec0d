#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

struct GuiLabel {
    Rect rect;  // screen pixels, origin bottom-left; the text starts at the upper left
    std::string text;
    int fontSize = 0;
    Color color;
};

// The immediate-mode GUI of one frame: what the GUI drawers asked for in
// the gui phase, kept until the next gui phase.
class Gui {
public:
    Vec2 screenSize() const { return screen_; }
    void label(const Rect& rect, std::string text, int fontSize, const Color& color);
    const std::vector<GuiLabel>& labels() const { return labels_; }

    void begin(Vec2 screenSize);

private:
    Vec2 screen_{0};
    std::vector<GuiLabel> labels_;
};

// Implemented by behaviours that draw immediate-mode GUI: called in the gui
// phase of every frame while the behaviour is added to the UiSystem, which
// it does when it is enabled and undoes when it is disabled.
class GuiDrawer {
public:
    virtual ~GuiDrawer() = default;
    virtual void onGui(Gui& gui) = 0;
};

}  // namespace engine
