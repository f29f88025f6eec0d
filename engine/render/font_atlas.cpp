/*
 * Renders glyphs of one font on first use and packs them into texture pages. glyph() finds or
 * opens the face for the pixel size, looks in that face's cache, and otherwise has render() draw
 * the glyph, crop it to its ink and copy it to the spot place() picks. The faces share the pages,
 * so running out of pages empties every face's cache along with them. New glyphs reach the texture
 * library only through publish(), which therefore has to run after the glyph() calls of a frame
 * and before its text is drawn.
 */
#include "engine/render/font_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/texture_library.h"

namespace engine {
namespace {

constexpr int kPadding = 2;  // empty pixels round each glyph, so filtering never reaches a neighbour
constexpr int kLargestSize = 512;

// Reads an ARGB8888 pixel, whose alpha is the top byte of the 32-bit value. Rows are stepped by
// pitch, since a surface row can be longer than its pixels.
std::uint8_t alphaAt(const SDL_Surface& s, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
}

}  // namespace

// An open font of one pixel size with its cached glyphs. It owns the font, which must be closed
// before TTF_Quit() and reads from the atlas's file_ for as long as it is open.
struct FontAtlas::Face {
    TTF_Font* font = nullptr;
    Metrics metrics;
    std::map<char32_t, Glyph> glyphs;

    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

FontAtlas::FontAtlas(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("can't read the font '" + file.string() + "'");
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("can't start SDL_ttf: ") + TTF_GetError());
    try {
        // Opening one size now makes a bad font fail here instead of at the first text. The
        // destructor doesn't run when a constructor throws, so the catch has to balance TTF_Init()
        // itself.
        face(16);
    } catch (...) {
        TTF_Quit();
        throw;
    }
}

FontAtlas::~FontAtlas() {
    // Members are destroyed only after this body, which would close the fonts after TTF_Quit();
    // clearing them first keeps the order right.
    faces_.clear();
    TTF_Quit();
}

std::optional<std::filesystem::path> FontAtlas::findDejaVuSans() {
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return std::filesystem::path(p);
    }
    return std::nullopt;
}

std::string FontAtlas::pageName(int page) { return "font/" + std::to_string(page); }

FontAtlas::Face& FontAtlas::face(int pixelSize) {
    // Clamped before the lookup, so sizes out of range share a face: 600 and 512 both use the one
    // for 512.
    pixelSize = std::clamp(pixelSize, 1, kLargestSize);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return *it->second;
    // SDL reads the bytes in place without copying them, so file_ must stay unchanged while a face
    // is open. The 1 passed on opening hands the stream to SDL_ttf, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) throw std::runtime_error(std::string("not a font SDL_ttf can read: ") + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    auto f = std::make_unique<Face>();
    f->font = font;
    f->metrics = {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontDescent(font)),
                  static_cast<float>(TTF_FontLineSkip(font))};
    return *faces_.emplace(pixelSize, std::move(f)).first->second;
}

FontAtlas::Metrics FontAtlas::metrics(int pixelSize) { return face(pixelSize).metrics; }

float FontAtlas::kerning(char32_t previous, char32_t c, int pixelSize) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face(pixelSize).font, previous, c));
}

Glyph FontAtlas::glyph(char32_t c, int pixelSize) {
    Face& f = face(pixelSize);
    // Replaced before the lookup, so the characters a font lacks share one cached '?' instead of
    // each taking room in the atlas.
    if (!TTF_GlyphIsProvided32(f.font, c)) c = U'?';
    auto it = f.glyphs.find(c);
    if (it != f.glyphs.end()) return it->second;
    Glyph g = render(f, c);
    // Starting the atlas again drops every face's glyphs, this one's too.
    face(pixelSize).glyphs[c] = g;
    return g;
}

// A blank glyph, or one too large for a page, keeps its advance but has width 0. If SDL_ttf can't
// measure the character, even the advance stays 0.
Glyph FontAtlas::render(Face& f, char32_t c) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f.font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = static_cast<float>(advance);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f.font, c, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? raw
                         : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s != raw) SDL_FreeSurface(raw);
    if (!s) return g;
    SDL_LockSurface(s);
    // The inked part of the surface.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alphaAt(*s, x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel had any ink, as for a space, and then no room is taken.
    if (x1 >= 0) {
        const int w = x1 - x0 + 1;
        const int h = y1 - y0 + 1;
        int page = 0, px = 0, py = 0;
        if (place(w, h, page, px, py)) {
            Page& p = pages_[static_cast<size_t>(page)];
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    std::uint8_t* out = &p.image.rgba[(static_cast<size_t>(py + y) * kPageSize + static_cast<size_t>(px + x)) * 4];
                    out[0] = out[1] = out[2] = 255;
                    out[3] = alphaAt(*s, x0 + x, y0 + y);
                }
            }
            p.changed = true;
            // The surface starts where the ink starts when a glyph reaches left of its pen.
            g.left = static_cast<float>(std::min(0, minx) + x0);
            // Row 0 of the surface is the font's ascent above the baseline.
            g.top = f.metrics.ascent - static_cast<float>(y0);
            g.width = w;
            g.height = h;
            g.page = page;
            // A bitmap of 10 by 20 at (1, 1) gets u from 1/1024 to 11/1024 and v from 1003/1024 to
            // 1023/1024.
            const auto size = static_cast<float>(kPageSize);
            // Image row 0 is the top of the picture, uv v = 0 its bottom.
            g.uvMin = {static_cast<float>(px) / size, 1.0f - static_cast<float>(py + h) / size};
            g.uvMax = {static_cast<float>(px + w) / size, 1.0f - static_cast<float>(py) / size};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

// Fills the last page in shelves, left to right and then downward, and never goes back to earlier
// pages. Half the padding lies on each side, so a bitmap of 30 by 20 takes a cell of 32 by 22;
// with x at 1000 it would end at 1032, past 1024, and moves to the next shelf. The second attempt
// finds a fresh page, where a cell that passed the size check fits.
bool FontAtlas::place(int w, int h, int& page, int& x, int& y) {
    const int pw = w + kPadding;
    const int ph = h + kPadding;
    if (pw > kPageSize || ph > kPageSize) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (pages_.empty()) pages_.emplace_back();
        Page& p = pages_.back();
        if (p.x + pw > kPageSize) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.x = 0;
        }
        if (p.shelfY + ph <= kPageSize) {
            page = static_cast<int>(pages_.size()) - 1;
            x = p.x + kPadding / 2;
            y = p.shelfY + kPadding / 2;
            p.x += pw;
            p.shelfHeight = std::max(p.shelfHeight, ph);
            return true;
        }
        if (pages_.size() >= kMaxPages) reset();
        pages_.emplace_back();
    }
    return false;
}

// Cached glyphs hold page numbers and uvs, so they must go together with the pages. The faces stay
// open, which keeps the Face reference held by glyph() and render() valid. Glyph copies handed out
// earlier no longer match the pages.
void FontAtlas::reset() {
    pages_.clear();
    for (auto& [size, f] : faces_) f->glyphs.clear();
}

void FontAtlas::publish(TextureLibrary& textures) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (!p.changed) continue;
        p.changed = false;
        textures.add(pageName(static_cast<int>(i)), Texture{p.image, true, false});
    }
}

}  // namespace engine
