#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "content/props/shape_builder.h"

namespace engine {
class Scene;
class Transform;
struct Material;
}  // namespace engine

namespace railhop::content {

// Static scenery merged by ground cell: few draws, and the renderer can
// still leave out the cells that are off screen.
class ChunkGrid {
public:
    explicit ChunkGrid(float cellSize) : cell_(cellSize) {}

    // The builder of the cell that holds `point` (world space).
    ShapeBuilder& at(const engine::Vec3& point);

    // One object per cell that has something, named `name`, under `parent`;
    // the ground throws no shadows (`castsShadows` false).
    void emit(engine::Scene& scene, engine::Transform* parent, const std::string& name,
              const std::shared_ptr<engine::Material>& material, int layer = 0, bool castsShadows = true);

    int triangleCount() const;

private:
    float cell_;
    std::map<std::pair<int, int>, ShapeBuilder> cells_;
};

}  // namespace railhop::content
