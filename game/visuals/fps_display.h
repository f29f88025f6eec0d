#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/gui.h"

namespace railhop {

// A frame-time overlay in the top-left corner.
class FPSDisplay : public engine::Behaviour, public engine::GuiDrawer {
public:
    float deltaTime = 0;  // smoothed frame time, seconds

    // "16.7 ms (60 fps)"
    std::string Text() const;

    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onGui(engine::Gui& gui) override;
};

}  // namespace railhop
