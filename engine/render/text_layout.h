#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class FontAtlas;

struct PlacedGlyph {
    Vec2 min{0};  // screen pixels
    Vec2 max{0};
    Vec2 uvMin{0};
    Vec2 uvMax{0};
    int page = 0;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    Vec2 size{0};  // of the laid-out lines, pixels
};

// Lays UTF-8 text out in a box (screen pixels, origin bottom left) at a
// pixel size: lines break at '\n' and, when the box has a width, between
// words that would run past its right edge; a word longer than the box
// overflows it. The block sits in the box by its anchor, so a box of no
// size places the text around a point. Lines and pens start on whole pixels
// to keep glyphs crisp.
TextBlock layoutText(FontAtlas& font, std::string_view utf8, int pixelSize, const Rect& box, TextAnchor anchor);

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace engine
