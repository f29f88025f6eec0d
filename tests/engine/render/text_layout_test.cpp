/*
 * Checks text from UTF-8 bytes to placed glyphs and published atlas pages, using DejaVu Sans as
 * installed on the machine. layoutText() turns a string, a size, a box and an anchor into a
 * TextBlock whose glyphs name an atlas page and a place on it; asking for a glyph is also what
 * fills the atlas. draw() puts such a block together in memory so it can be compared pixel by
 * pixel with SDL_ttf, while the other tests measure glyph rectangles, line counts and page
 * revisions.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture_library.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Done here and not in a constructor because ASSERT_TRUE returns from the function it is in; a
    // fatal failure in SetUp also keeps the test body from running with a null font.
    void SetUp() override {
        const auto path = FontAtlas::findDejaVuSans();
        ASSERT_TRUE(path) << "DejaVu Sans is missing: install fonts-dejavu-core";
        fontPath = *path;
        font = std::make_unique<FontAtlas>(fontPath);
    }

    // The alpha of a laid-out block drawn from the atlas pages, w x h, row 0 at the top.
    std::vector<float> draw(const TextBlock& block, int w, int h) const {
        std::vector<float> out(static_cast<size_t>(w * h), 0.0f);
        for (const PlacedGlyph& g : block.glyphs) {
            const Image& page = font->page(g.page);
            const int gw = static_cast<int>(std::lround(g.max.x - g.min.x));
            const int gh = static_cast<int>(std::lround(g.max.y - g.min.y));
            const int px = static_cast<int>(std::lround(g.uvMin.x * FontAtlas::kPageSize));
            // Texture v runs upwards while page rows run downwards, so the glyph's top row comes
            // from uvMax.y: a value of 1 gives row 0. The copy is then one page pixel to one
            // output pixel.
            const int py = static_cast<int>(std::lround((1 - g.uvMax.y) * FontAtlas::kPageSize));
            for (int y = 0; y < gh; ++y) {
                for (int x = 0; x < gw; ++x) {
                    const int sx = static_cast<int>(std::lround(g.min.x)) + x;
                    const int sy = h - static_cast<int>(std::lround(g.max.y)) + y;  // screen y is up
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    float& o = out[static_cast<size_t>(sy * w + sx)];
                    // Takes the larger alpha because glyph rectangles can overlap; plain
                    // assignment would let the empty margin of one glyph erase the ink of its
                    // neighbour.
                    o = std::max(o, page.pixel(px + x, py + y).a);
                }
            }
        }
        return out;
    }

    std::filesystem::path fontPath;
    std::unique_ptr<FontAtlas> font;
};

// SDL_ttf's own rendering of one character is the reference for where its
// glyph lands: overhangs left of the pen ('j', 'T') and below the baseline
// included.
TEST_F(TextLayoutTest, AGlyphFromTheAtlasLandsWhereSdlTtfDrawsIt) {
    const int size = 22;
    TTF_Font* ttf = TTF_OpenFont(fontPath.c_str(), size);
    ASSERT_NE(ttf, nullptr);
    // Hinting changes the coverage of edge pixels, so the comparison below depends on this mode.
    TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    for (const char* c : {"S", "j", "T", ",", "g", "\xc3\x85"}) {
        SCOPED_TRACE(c);
        SDL_Surface* raw = TTF_RenderUTF8_Blended(ttf, c, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(raw, nullptr);
        SDL_Surface* ref = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        const int w = ref->w, h = ref->h;
        // The surface starts at the pen, or at the ink where that is left of it, and at the ascent.
        int minx = 0;
        TTF_GlyphMetrics32(ttf, decodeUtf8(c)[0], &minx, nullptr, nullptr, nullptr, nullptr);
        // Puts the pen where SDL_ttf has it: a minx of -2 moves the box to x = 2, and a minx of 0
        // or more leaves it at 0. The height h puts the top of the box on row 0.
        const Rect box{static_cast<float>(-std::min(0, minx)), 0, 0, static_cast<float>(h)};
        const std::vector<float> mine = draw(layoutText(*font, c, size, box, TextAnchor::UpperLeft), w, h);
        double diff = 0, ink = 0;
        SDL_LockSurface(ref);
        for (int y = 0; y < h; ++y) {
            // pitch is in bytes and can be more than w * 4, so the row is found by byte offset
            // before the cast. In ARGB8888 the alpha is the top byte.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(ref->pixels) + y * ref->pitch);
            for (int x = 0; x < w; ++x) {
                const float a = static_cast<float>(row[x] >> 24) / 255.0f;
                diff += std::abs(a - mine[static_cast<size_t>(y * w + x)]);
                ink += a;
            }
        }
        SDL_UnlockSurface(ref);
        SDL_FreeSurface(ref);
        // Relative to the reference's total ink: with an ink of 100 the summed differences must
        // stay below 2.
        EXPECT_LT(diff / ink, 0.02) << "coverage differs from SDL_ttf's";
    }
    TTF_CloseFont(ttf);
}

// Starts inside out so that the first glyph sets both corners; a block without glyphs keeps these
// values.
struct Ink {
    Vec2 min{1e9f}, max{-1e9f};
};

Ink inkOf(const TextBlock& b) {
    Ink ink;
    for (const PlacedGlyph& g : b.glyphs) {
        ink.min = glm::min(ink.min, g.min);
        ink.max = glm::max(ink.max, g.max);
    }
    return ink;
}

TEST_F(TextLayoutTest, TheBlockSitsInItsBoxByTheAnchor) {
    const int size = 20;
    const FontAtlas::Metrics m = font->metrics(size);
    for (const Rect box : {Rect{100, 200, 300, 80}, Rect{640, 400, 0, 0}}) {
        // The anchors run row by row from upper left: a % 3 is the column and a / 3 the row, so 5
        // is the right column of the middle row.
        for (int a = 0; a < 9; ++a) {
            const auto anchor = static_cast<TextAnchor>(a);
            SCOPED_TRACE(testing::Message() << "box " << box.width << " anchor " << a);
            const TextBlock b = layoutText(*font, "Horn", size, box, anchor);
            const Ink ink = inkOf(b);
            ASSERT_EQ(b.lines, 1);
            const float left = box.x, right = box.x + box.width, centreX = box.x + box.width / 2;
            switch (a % 3) {
                case 0: EXPECT_NEAR(ink.min.x, left, 3); break;
                case 1: EXPECT_NEAR((ink.min.x + ink.max.x) / 2, centreX, 3); break;
                case 2: EXPECT_NEAR(ink.max.x, right, 3); break;
            }
            // A line reaches the ascent above its baseline and the descent below it.
            const float top = box.y + box.height, bottom = box.y, centreY = box.y + box.height / 2;
            const float baseline = ink.min.y;  // "Horn" sits on the baseline
            switch (a / 3) {
                case 0: EXPECT_NEAR(baseline + m.ascent, top, 1); break;
                // Descent is negative. With an ascent of 19 and a descent of -5 the line spans 24,
                // and its middle is 7 above the baseline.
                case 1: EXPECT_NEAR(baseline + (m.ascent + m.descent) / 2, centreY, 1); break;
                case 2: EXPECT_NEAR(baseline + m.descent, bottom, 1); break;
            }
        }
    }
}

TEST_F(TextLayoutTest, LongTextWrapsBetweenWordsAndNewlinesBreakLines) {
    const int size = 20;
    const float lineSkip = font->metrics(size).lineSkip;
    const Rect box{0, 0, 150, 300};
    const TextBlock wrapped = layoutText(*font, "Go Ahead for Next Station", size, box, TextAnchor::UpperLeft);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_LE(wrapped.size.x, box.width);
    EXPECT_LE(inkOf(wrapped).max.x, box.width + 1);

    const TextBlock broken = layoutText(*font, "Level\nComplete", size, Rect{0, 0, 0, 0}, TextAnchor::UpperLeft);
    EXPECT_EQ(broken.lines, 2);
    // One skip between the two baselines, plus the ascent above the first and the descent below
    // the second.
    EXPECT_NEAR(broken.size.y, lineSkip + font->metrics(size).ascent - font->metrics(size).descent, 0.01);

    // A word wider than the box stays whole and overflows it.
    const TextBlock word = layoutText(*font, "Accelerometer", size, Rect{0, 0, 40, 100}, TextAnchor::UpperLeft);
    EXPECT_EQ(word.lines, 1);
    EXPECT_GT(word.size.x, 40);
}

TEST_F(TextLayoutTest, Utf8DecodesAndBadBytesOrMissingGlyphsStillDrawSomething) {
    EXPECT_EQ(decodeUtf8("R \xc3\xa9\xe2\x82\xac\xf0\x9f\x9a\x82"), std::u32string(U"R \u00e9\u20ac\U0001F682"));
    // The literal is split because \xff would otherwise take the b as another hex digit. The stray
    // byte gives one replacement character, and the cut-off sequence at the end gives one for each
    // of its two bytes.
    EXPECT_EQ(decodeUtf8("a\xff" "b\xe2\x82"), std::u32string(U"a\uFFFDb\uFFFD\uFFFD"));
    // DejaVu Sans has no CJK: such a character comes out as '?'.
    const Glyph missing = font->glyph(U'\u4e00', 18);
    const Glyph question = font->glyph(U'?', 18);
    EXPECT_EQ(missing.uvMin, question.uvMin);
    EXPECT_GT(missing.width, 0);
}

TEST_F(TextLayoutTest, PublishedPagesCarryTheGlyphs) {
    TextureLibrary textures;
    layoutText(*font, "Brake", 30, Rect{0, 0, 0, 0}, TextAnchor::UpperLeft);
    font->publish(textures);
    const TextureLibrary::Entry* page = textures.find(FontAtlas::pageName(0));
    ASSERT_NE(page, nullptr);
    const std::uint64_t revision = page->revision;
    font->publish(textures);
    EXPECT_EQ(textures.find(FontAtlas::pageName(0))->revision, revision) << "nothing new: no new upload";
    // Q is not in "Brake", so this adds a new glyph and the next publish has something to upload.
    font->glyph(U'Q', 30);
    font->publish(textures);
    EXPECT_GT(textures.find(FontAtlas::pageName(0))->revision, revision);
}

}  // namespace
}  // namespace engine
