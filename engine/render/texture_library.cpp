/*
 * Stores textures under names and generates tiling noise. Adding goes through one counter, so each
 * stored texture gets a revision not used before in this library, even when it replaces another of
 * the same name.
 */
#include "engine/render/texture_library.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void TextureLibrary::add(const std::string& name, Texture texture) {
    entries_[name] = Entry{std::move(texture), nextRevision_++};
}

// A file that cannot be read leaves an entry already under that name untouched.
bool TextureLibrary::loadPng(const std::string& name, const std::filesystem::path& path) {
    std::optional<Image> image = engine::loadPng(path);
    if (!image) return false;
    add(name, Texture{std::move(*image)});
    return true;
}

// The pointer is null for an unknown name. Adding other textures does not move map entries; adding
// the same name again changes the entry in place.
const TextureLibrary::Entry* TextureLibrary::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

namespace textures {
namespace {

// Unsigned arithmetic wraps, so equal inputs give equal results everywhere. The low 24 bits fit a
// float exactly, and the result runs from 0 to 1 inclusive.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise on a lattice that wraps every `cells` cells.
float valueNoise(float x, float y, int cells, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) {
        // The second modulo brings negative indices into range as well: with 4 cells, -1 becomes 3
        // and 4 becomes 0.
        const auto wx = static_cast<std::uint32_t>(((ix % cells) + cells) % cells);
        const auto wy = static_cast<std::uint32_t>(((iy % cells) + cells) % cells);
        return hash01(wx, wy, seed);
    };
    // Eases the fraction so that the slope is zero at lattice points and no creases show: 0.25
    // becomes about 0.156, 0.5 stays.
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = math::lerpUnclamped(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = math::lerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return math::lerpUnclamped(top, bottom, sy);
}

}  // namespace

Texture noise(int size, int cells, std::uint32_t seed, const Color& a, const Color& b) {
    Texture t{Image(size, size), true, true};
    const int base = std::max(1, cells);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float v = 0, weight = 0, amplitude = 1;
            // Each octave doubles the cells and halves the amplitude. The texture spans exactly c
            // cells per octave, so every octave wraps at its edges. The weights sum to 1.875, and
            // dividing by them brings v back to 0..1.
            for (int octave = 0, c = base; octave < 4; ++octave, c *= 2) {
                const float scale = static_cast<float>(c) / static_cast<float>(size);
                v += amplitude * valueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, c,
                                            seed + static_cast<std::uint32_t>(octave));
                weight += amplitude;
                amplitude *= 0.5f;
            }
            t.image.setPixel(x, y, Color::lerp(a, b, v / weight));
        }
    }
    return t;
}

}  // namespace textures
}  // namespace engine
