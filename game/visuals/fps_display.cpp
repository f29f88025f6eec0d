/*
 * Smooths the unscaled frame time in update() and draws it as a label, registered with the UI
 * system only while enabled.
 */
#include "game/visuals/fps_display.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace railhop {

// Moves a tenth of the way to the latest frame time: from 0, steady 16 ms frames give 1.6 ms, then
// 3.04.
void FPSDisplay::update() { deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f; }

void FPSDisplay::onEnable() {
    if (auto* ui = runtime().system<engine::UiSystem>()) ui->add(*this);
}

void FPSDisplay::onDisable() {
    if (auto* ui = runtime().system<engine::UiSystem>()) ui->remove(*this);
}

std::string FPSDisplay::Text() const {
    // Avoids dividing by zero before the first update().
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

void FPSDisplay::onGui(engine::Gui& gui) {
    const engine::Vec2 screen = gui.screenSize();
    const float h = screen.y / 50.0f;
    // Top-left corner: rectangles are measured from the bottom.
    gui.label({0, screen.y - h, screen.x, h}, Text(), static_cast<int>(screen.y / 40.0f), {0, 0, 0.5f, 1});
}

}  // namespace railhop
