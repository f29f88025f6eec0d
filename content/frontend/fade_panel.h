#pragma once

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace railhop {
class ButtonAnims;
}

namespace railhop::content {

class UiKit;

// "FadePanel": a screen "FadeScreen" of colour `dark` over a page, which
// clears as the page opens (CallAllAnims) and falls back over `seconds` as
// it leaves (ReverseAll).
ButtonAnims& fadePanel(UiKit& kit, const engine::Color& dark, float seconds, engine::Ease ease);

}  // namespace railhop::content
