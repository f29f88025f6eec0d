#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/tintable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// Draws a mesh with a material. The material may be shared by many
// renderers; material() gives this renderer a copy of its own on first use,
// so changing it leaves every other user of the shared one alone.
class MeshRenderer : public Component, public Tintable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    // A clone shares what this renderer draws with, its own copy included,
    // and makes its own copy again when it asks for material().
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    Material& material();

    // Off for what can throw no shadow worth drawing (the ground under
    // everything), which then costs the shadow map nothing; it still
    // receives shadows.
    bool castsShadows = true;

    Color tint() const override;
    void setTint(const Color& color) override;

    // Worked out again only when the transform or the mesh has changed.
    Bounds worldBounds() const;

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;

    struct BoundsCache {
        const Mesh* mesh = nullptr;
        std::uint64_t meshRevision = 0;
        std::uint64_t transformVersion = 0;
        bool valid = false;
        Bounds bounds;
    };
    mutable BoundsCache bounds_;
};

}  // namespace engine
