/*
 * Reads and writes 8-bit RGBA pictures as PNG files and converts single pixels to and from float
 * colours. The stb implementations are compiled here, so no other source file may define the same
 * macros.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace engine {
namespace {

// Clamping first keeps 1.2 at 255 instead of wrapping round; rounding takes 0.5 to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// The caller keeps x and y inside the picture. At width 10, pixel (3, 2) starts at byte (2 * 10 +
// 3) * 4 = 92.
Color Image::pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, const Color& c) {
    std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

bool savePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) {
        logError("Couldn't write '{}': there is no picture to save", path.string());
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        logError("Couldn't write '{}'", path.string());
        return false;
    }
    return true;
}

std::optional<Image> loadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` only receives the file's own
    // count.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        logError("Couldn't read '{}': {}", path.string(), stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // stb owns this buffer, so it is freed once copied.
    stbi_image_free(data);
    return image;
}

}  // namespace engine
