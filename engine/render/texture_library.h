#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/render/image.h"

namespace engine {

struct Texture {
    Image image;
    bool smooth = true;  // bilinear with mipmaps; false keeps hard pixel edges
    bool repeat = true;  // wrap outside 0..1 (scrolling textures), else clamp
    // Nine-slice: the pixels at each edge that keep their size when the UI
    // stretches the image (rounded corners); 0 stretches all of it.
    int border = 0;
};

// Textures by name. Every change gets a new revision so that a backend knows
// when to upload again.
class TextureLibrary {
public:
    struct Entry {
        Texture texture;
        std::uint64_t revision = 0;
    };

    void add(const std::string& name, Texture texture);
    bool loadPng(const std::string& name, const std::filesystem::path& path);
    const Entry* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
    std::uint64_t nextRevision_ = 1;
};

namespace textures {

// Smooth value noise blended between two colours; `cells` is the coarsest
// feature count across the texture. Tiles seamlessly.
Texture noise(int size, int cells, std::uint32_t seed, const Color& a, const Color& b);

}  // namespace textures
}  // namespace engine
