/*
 * Builds a canvas with one tinted screen on it and sets up that screen's alpha tween. The tween
 * sits on the screen but the returned ButtonAnims on the panel above it, so a caller starts the
 * fade through the panel.
 */
#include "content/frontend/fade_panel.h"

#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "game/services/button_anims.h"
#include "game/services/move_ui_base.h"

namespace railhop::content {

ButtonAnims& fadePanel(UiKit& kit, const engine::Color& dark, float seconds, engine::Ease ease) {
    engine::GameObject& panel = kit.canvas("FadePanel", nullptr, 50, true);
    ButtonAnims& anims = panel.addComponent<ButtonAnims>();
    engine::GameObject& screen = kit.fill("FadeScreen", panel);
    kit.image(screen, nullptr, dark, false);
    MoveUIBase& fade = screen.addComponent<MoveUIBase>();
    fade.alphaFade = true;
    fade.alphaVal = 0.001f;  // clear: 0 would read as opaque
    fade.time = seconds;
    fade.effectType = ease;
    return anims;
}

}  // namespace railhop::content
