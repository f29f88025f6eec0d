/*
 * Works out a screen texture's pixel rectangle, which drawing and hit tests share, and registers
 * it with the UI system while enabled.
 */
#include "engine/ui/screen_texture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

Rect ScreenTexture::screenRect(Vec2 screenSize) const {
    const Vec2 position(transform().position());
    const Vec2 scaled = Vec2(transform().lossyScale()) * screenSize;
    // Only the scaled part is centred: on an 800-pixel width, position 0.5, scale 0.25 and inset x
    // 10, width 20 give x = 400 - 100 + 10 = 310 and width 220.
    const Vec2 corner = position * screenSize - scaled / 2.0f + pixelInset.min();
    return {corner.x, corner.y, scaled.x + pixelInset.width, scaled.y + pixelInset.height};
}

bool ScreenTexture::hitTest(Vec2 screenPoint) const {
    const UiSystem* ui = runtime().system<UiSystem>();
    return ui && screenRect(ui->screenSize()).contains(screenPoint);
}

void ScreenTexture::onEnable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->add(*this);
}

void ScreenTexture::onDisable() {
    if (auto* ui = runtime().system<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
