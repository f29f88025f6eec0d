#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_image.h"

namespace engine {

class GameObject;

enum class UiDrawKind { Image, Text, ScreenTexture, ScreenText, Label };

// One thing for the renderer to draw on the screen. The views point into
// the components: use them before the UI changes again.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    const GameObject* object = nullptr;  // null for labels
    // Screen pixels, origin bottom-left. Images: where the image goes; texts
    // and labels: the box the text is laid out in; screen texts: an empty
    // rectangle at the anchor point.
    Rect rect;
    Color color;             // canvas group alpha applied
    std::string_view sprite;  // images and screen textures; empty: a plain rectangle
    std::string_view text;
    float fontSize = 0;  // screen pixels; 0: the font's own size
    TextAnchor alignment = TextAnchor::UpperLeft;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    ButtonState button = ButtonState::None;  // of the button on the same object, if any
};

}  // namespace engine
