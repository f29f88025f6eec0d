#pragma once

#include "engine/core/component.h"
#include "engine/ui/gui.h"

namespace railhop::content {

// The smoothed frame time and rate in the top-left corner, drawn with the
// immediate-mode GUI.
class FrameTimeLabel : public engine::Component, public engine::GuiDrawer {
public:
    engine::Color color{1, 1, 1, 0.85f};

    void update() override;
    void onGui(engine::Gui& gui) override;

private:
    float smoothed_ = 0;
};

}  // namespace railhop::content
