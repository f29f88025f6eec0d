/*
 * Gathers scenery geometry into one builder per square ground cell, created the first time a point
 * falls in it, then turns each non-empty cell into a scene object and clears the grid.
 */
#include "content/world/chunk_grid.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace railhop::content {

ShapeBuilder& ChunkGrid::at(const engine::Vec3& point) {
    // Floor keeps cells equally wide across zero: with a cell size of 40, x = -5 lands in cell -1,
    // where a bare cast would give 0.
    const std::pair<int, int> key{static_cast<int>(std::floor(point.x / cell_)),
                                  static_cast<int>(std::floor(point.z / cell_))};
    return cells_[key];
}

void ChunkGrid::emit(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                     const std::shared_ptr<engine::Material>& material, int layer, bool castsShadows) {
    for (auto& [key, builder] : cells_) {
        if (builder.empty()) continue;
        engine::GameObject& o = scene.createObject(name, parent);
        o.setLayer(layer);
        o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(builder.take()), material).castsShadows =
            castsShadows;
    }
    cells_.clear();
}

int ChunkGrid::triangleCount() const {
    int n = 0;
    for (const auto& [key, builder] : cells_) n += builder.triangleCount();
    return n;
}

}  // namespace railhop::content
