/*
 * Registers screen texts with the UI system while enabled. With position (0.5, 1) on an 800x600
 * screen, pixelOffset (10, -20) gives (410, 580).
 */
#include "engine/ui/screen_text.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

Vec2 ScreenText::screenPosition(Vec2 screenSize) const {
    return Vec2(transform().position()) * screenSize + pixelOffset;
}

void ScreenText::onEnable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->add(*this);
}

void ScreenText::onDisable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
