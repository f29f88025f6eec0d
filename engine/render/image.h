#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// 8-bit RGBA pixels, row 0 at the top (as image files store them).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
};

bool savePng(const Image& image, const std::filesystem::path& path);
std::optional<Image> loadPng(const std::filesystem::path& path);

}  // namespace engine
