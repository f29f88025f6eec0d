#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

// A line or block of text laid out in its rectangle.
class UiText : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Writes into a text that may not be there.
inline void setText(UiText* target, const std::string& text) {
    if (target) target->text = text;
}

}  // namespace engine
