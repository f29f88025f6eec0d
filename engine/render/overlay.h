#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class TextureLibrary;

// A corner of something flat drawn over the frame: screen pixels with the
// origin at the bottom left, uv (0, 0) at the bottom left of the picture,
// colour as authored.
struct OverlayVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color color;
    bool operator==(const OverlayVertex&) const = default;
};

// What is drawn over the 3D frame (the UI): triangles in screen pixels,
// blended in the order they were added, each run of them with one texture.
class Overlay {
public:
    struct Batch {
        std::string texture;  // a TextureLibrary name; empty: plain colour
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool operator==(const Batch&) const = default;
    };

    void clear();
    bool empty() const { return indices_.empty(); }

    // An axis-aligned rectangle with the picture's [uvMin, uvMax] stretched over it.
    void quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color, std::string_view texture);
    // Four corners in order round the quad.
    void quad(const OverlayVertex (&corners)[4], std::string_view texture);
    // A convex polygon, fanned out from its first corner.
    void polygon(const std::vector<OverlayVertex>& corners, std::string_view texture);

    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    void use(std::string_view texture, size_t indexCount);

    std::vector<OverlayVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
};

// Something that draws over every frame once the scene and the
// immediate-mode GUI are done (the UI's painter). It may add textures that
// it draws with to the library.
class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void paint(Overlay& overlay, TextureLibrary& textures, Vec2 screenSize) = 0;
};

}  // namespace engine
