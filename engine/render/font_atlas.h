#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

class TextureLibrary;

// One glyph of one size as it lies in the atlas. Distances are in pixels
// from the pen on the baseline: `left` to the bitmap's left edge, `top` up
// to its top edge.
struct Glyph {
    float left = 0;
    float top = 0;
    int width = 0;  // 0 for blanks (space)
    int height = 0;
    float advance = 0;
    int page = 0;
    Vec2 uvMin{0};  // bottom left of the bitmap in the page
    Vec2 uvMax{0};
};

// Glyphs of one TrueType font rendered on demand by SDL_ttf at the pixel
// sizes asked for, packed into pages of white pixels whose alpha is the
// glyph's coverage. Pages reach the renderer as textures "font/0",
// "font/1", ... when published.
class FontAtlas {
public:
    struct Metrics {
        float ascent = 0;   // above the baseline
        float descent = 0;  // below it, negative
        float lineSkip = 0;
    };

    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 8;  // past this the atlas starts again from empty

    // Throws std::runtime_error when the file is not a font SDL_ttf can read.
    explicit FontAtlas(const std::filesystem::path& file);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // DejaVu Sans, where the fonts-dejavu-core package puts it; none when absent.
    static std::optional<std::filesystem::path> findDejaVuSans();
    static std::string pageName(int page);

    Metrics metrics(int pixelSize);
    // A character the font lacks comes out as '?'.
    Glyph glyph(char32_t c, int pixelSize);
    float kerning(char32_t previous, char32_t c, int pixelSize);

    // Puts the pages that gained glyphs since the last call into the library.
    void publish(TextureLibrary& textures);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Image& page(int i) const { return pages_.at(static_cast<size_t>(i)).image; }

private:
    struct Face;
    struct Page {
        Image image{kPageSize, kPageSize};
        int shelfY = 0;  // top of the shelf being filled
        int shelfHeight = 0;
        int x = 0;
        bool changed = true;
    };

    Face& face(int pixelSize);
    Glyph render(Face& face, char32_t c);
    bool place(int w, int h, int& page, int& x, int& y);
    void reset();

    std::vector<unsigned char> file_;
    std::map<int, std::unique_ptr<Face>> faces_;
    std::vector<Page> pages_;
};

}  // namespace engine
