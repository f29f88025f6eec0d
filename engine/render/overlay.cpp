/*
 * Collects flat shapes into one shared vertex and index list, split into batches by texture. Each
 * shape first calls use to reserve its indices in a batch, then appends its vertices and indices.
 */
#include "engine/render/overlay.h"

namespace engine {

void Overlay::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

// Must run before the indices are appended, as a new batch starts at the current end. Only the
// last batch is extended: textures A, B, A make three batches, which keeps the blending order.
void Overlay::use(std::string_view texture, size_t indexCount) {
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({std::string(texture), static_cast<std::uint32_t>(indices_.size()), 0});
    }
    batches_.back().indexCount += static_cast<std::uint32_t>(indexCount);
}

void Overlay::quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color, std::string_view texture) {
    const OverlayVertex corners[4] = {{min, uvMin, color},
                                      {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                                      {max, uvMax, color},
                                      {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
    quad(corners, texture);
}

void Overlay::quad(const OverlayVertex (&corners)[4], std::string_view texture) {
    use(texture, 6);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Overlay::polygon(const std::vector<OverlayVertex>& corners, std::string_view texture) {
    // Returning before use keeps size - 2 from wrapping around and leaves no empty batch. Five
    // corners give three triangles, so nine indices.
    if (corners.size() < 3) return;
    use(texture, (corners.size() - 2) * 3);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

}  // namespace engine
