/*
 * Turns UTF-8 text into positioned glyph quads. layoutText decodes the text, splits it at newlines
 * and lets wrap() break each paragraph into measured lines; it then places the block by its anchor
 * and walks a pen along each line. Measuring and placing add up the same advances and kerning, so
 * a change to one has to be made in the other or centred and right-aligned text drifts.
 */
#include "engine/render/text_layout.h"

#include <cmath>
#include <string>

#include "engine/render/font_atlas.h"

namespace engine {
namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

float widthOf(FontAtlas& font, std::u32string_view text, int size) {
    float w = 0;
    char32_t previous = 0;
    for (char32_t c : text) {
        if (previous) w += font.kerning(previous, c, size);
        w += font.glyph(c, size).advance;
        previous = c;
    }
    return w;
}

// Greedy wrapping: as many words on a line as fit; the spaces where a line
// breaks are dropped.
void wrap(FontAtlas& font, std::u32string_view paragraph, int size, float width, std::vector<Line>& out) {
    // Without a width nothing wraps. A paragraph that fits is kept as it is, and an empty one
    // still yields a line, so blank lines take up height.
    if (width <= 0 || widthOf(font, paragraph, size) <= width) {
        out.push_back({std::u32string(paragraph), widthOf(font, paragraph, size)});
        return;
    }
    std::u32string line;
    size_t i = 0;
    while (i <= paragraph.size()) {
        size_t end = paragraph.find(U' ', i);
        if (end == std::u32string_view::npos) end = paragraph.size();
        const std::u32string_view word = paragraph.substr(i, end - i);
        std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        // A word is always accepted on an empty line, however long. With words 40 wide, spaces 10
        // and a width of 100, two words make 90 and stay; a third would make 140 and starts the
        // next line.
        if (!line.empty() && widthOf(font, candidate, size) > width) {
            out.push_back({line, widthOf(font, line, size)});
            line = std::u32string(word);
        } else {
            line = std::move(candidate);
        }
        i = end + 1;
    }
    out.push_back({line, widthOf(font, line, size)});
}

// Both rely on the anchors being numbered row by row: 5 gives column 2, row 1.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = -1;
        char32_t c = 0;
        if (b < 0x80) {
            extra = 0;
            c = b;
        } else if ((b >> 5) == 0x6) {
            extra = 1;
            c = b & 0x1fu;
        } else if ((b >> 4) == 0xe) {
            extra = 2;
            c = b & 0x0fu;
        } else if ((b >> 3) == 0x1e) {
            extra = 3;
            c = b & 0x07u;
        }
        // The whole sequence must lie inside the string before its bytes are read. C3 A9 starts
        // with c = 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cont >> 6) != 0x2) ok = false;
            c = (c << 6) | (cont & 0x3f);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so a valid character right after a broken one is still read. A
            // cut-off E2 82 gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextBlock layoutText(FontAtlas& font, std::string_view utf8, int pixelSize, const Rect& box, TextAnchor anchor) {
    TextBlock block;
    if (utf8.empty() || pixelSize <= 0) return block;
    const std::u32string text = decodeUtf8(utf8);
    std::vector<Line> lines;
    // The <= lets text ending in a newline produce a last empty line, and guarantees at least one
    // line for the size() - 1 below.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        wrap(font, std::u32string_view(text).substr(start, end - start), pixelSize, box.width, lines);
        start = end + 1;
    }

    const FontAtlas::Metrics m = font.metrics(pixelSize);
    // Descent is negative below the baseline. With ascent 16, descent -4 and line skip 24, two
    // lines are 24 + 20 = 44 high; in the middle of a box from 0 to 100 the top is at 72 and the
    // baselines at 56 and 32.
    const float inkHeight = m.ascent - m.descent;
    const float height = static_cast<float>(lines.size() - 1) * m.lineSkip + inkHeight;
    float top = box.y + box.height;  // upper
    if (row(anchor) == 1) top = box.y + box.height * 0.5f + height * 0.5f;
    if (row(anchor) == 2) top = box.y + height;
    top = std::round(top);

    block.lines = static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float pen = box.x;
        if (column(anchor) == 1) pen = box.x + (box.width - line.width) * 0.5f;
        if (column(anchor) == 2) pen = box.x + box.width - line.width;
        pen = std::round(pen);
        const float baseline = top - m.ascent - static_cast<float>(i) * m.lineSkip;
        char32_t previous = 0;
        for (char32_t c : line.text) {
            if (previous) pen += font.kerning(previous, c, pixelSize);
            previous = c;
            const Glyph g = font.glyph(c, pixelSize);
            // Glyphs without a width, such as spaces, only move the pen.
            if (g.width > 0) {
                const Vec2 min{pen + g.left, baseline + g.top - static_cast<float>(g.height)};
                block.glyphs.push_back({min, min + Vec2(g.width, g.height), g.uvMin, g.uvMax, g.page});
            }
            pen += g.advance;
        }
        block.size.x = std::max(block.size.x, line.width);
    }
    block.size.y = height;
    return block;
}

}  // namespace engine
