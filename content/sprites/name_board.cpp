/*
 * Paints a station name onto a bordered board image and files it in a texture library under a key
 * made from the name. The text is measured at the largest size, shrunk if it is too wide, then
 * blended glyph by glyph from the font atlas pages. Boards in every library share one font.
 */
#include "content/sprites/name_board.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/font_atlas.h"
#include "engine/render/texture_library.h"

namespace railhop::content {
namespace {

constexpr int kHeight = 96;
// 96 * 6 gives 576 pixels, of which 536 are left for text between the margins.
constexpr int kWidth = static_cast<int>(kHeight * kNameBoardAspect);
constexpr int kMargin = 20;
constexpr int kLargestText = 62;

// One font for the process's boards, opened when the first board is painted.
engine::FontAtlas* boardFont() {
    // A failed search is kept as a null pointer, so the warning is logged once and the search is
    // not repeated.
    static const std::unique_ptr<engine::FontAtlas> font = []() -> std::unique_ptr<engine::FontAtlas> {
        const auto path = engine::FontAtlas::findDejaVuSans();
        if (!path) {
            engine::logWarning("Station boards: the font DejaVu Sans is missing; the boards stay blank");
            return nullptr;
        }
        return std::make_unique<engine::FontAtlas>(*path);
    }();
    return font.get();
}

// Latin-1 is all the names need; other bytes become '?'.
char32_t letter(char c) { return static_cast<unsigned char>(c) < 0x80 ? static_cast<char32_t>(c) : U'?'; }

// Must step through the bytes just as write does, or the centring drifts. A two-byte UTF-8
// character counts as two question marks.
float widthOf(engine::FontAtlas& font, std::string_view text, int size) {
    float width = 0;
    for (char c : text) width += font.glyph(letter(c), size).advance;
    return width;
}

// Lays the glyphs' coverage over the image in `ink`, the pen starting at x on the baseline y (rows down).
void write(engine::Image& image, engine::FontAtlas& font, std::string_view text, int size, float x, float y,
           const engine::Color& ink) {
    for (char c : text) {
        const engine::Glyph g = font.glyph(letter(c), size);
        // A space may have no pixels but still moves the pen below.
        if (g.width > 0) {
            const engine::Image& page = font.page(g.page);
            const int px = static_cast<int>(g.uvMin.x * static_cast<float>(page.width) + 0.5f);
            // Texture v runs upwards while rows run down, so the glyph's top row comes from
            // uvMax.y. Adding 0.5 rounds to the nearest pixel where a bare cast could land one
            // short.
            const int py = static_cast<int>((1 - g.uvMax.y) * static_cast<float>(page.height) + 0.5f);
            const int left = static_cast<int>(x + g.left), top = static_cast<int>(y - g.top);
            for (int row = 0; row < g.height; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    const int ix = left + col, iy = top + row;
                    // Text reaching past the board is clipped here.
                    if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) continue;
                    const float a = static_cast<float>(page.pixel(px + col, py + row).a);
                    image.setPixel(ix, iy, engine::Color::lerp(image.pixel(ix, iy), ink, a));
                }
            }
        }
        x += g.advance;
    }
}

}  // namespace

std::string paintNameBoard(engine::TextureLibrary& textures, const std::string& name) {
    const std::string texture = "board/" + name;
    if (textures.has(texture)) return texture;
    engine::Image image(kWidth, kHeight);
    const engine::Color blue{0.12f, 0.22f, 0.45f, 1}, white{0.96f, 0.96f, 0.94f, 1};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool rim = y < 5 || y >= kHeight - 5 || x < 5 || x >= kWidth - 5;
            image.setPixel(x, y, rim ? white : blue);
        }
    }
    if (engine::FontAtlas* font = boardFont()) {
        // The largest size that fits the board, centred on it.
        const float room = static_cast<float>(kWidth - 2 * kMargin);
        const float wide = widthOf(*font, name, kLargestText);
        // A name 800 wide at size 62 gets 62 * 536 / 800, cut to 41. The size never goes below 12.
        const int size = wide > room ? std::max(12, static_cast<int>(kLargestText * room / wide)) : kLargestText;
        const engine::FontAtlas::Metrics m = font->metrics(size);
        const float x = (static_cast<float>(kWidth) - widthOf(*font, name, size)) / 2;
        // With an ascent of 58 and a descent of -14 the baseline is row 70, leaving 12 rows above
        // and below.
        const float baseline = (static_cast<float>(kHeight) + m.ascent + m.descent) / 2;
        write(image, *font, name, size, x, baseline, white);
    }
    textures.add(texture, {std::move(image), true, false});
    return texture;
}

}  // namespace railhop::content
