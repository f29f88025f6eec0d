/*
 * Holds the mesh and material of a drawable component, which joins the render system when enabled
 * and leaves it when disabled. Tint changes go through material(), so they land on a private copy.
 * World bounds are cached against the state they were computed from.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)), material_(std::move(material)) {}

// ownsMaterial_ and the bounds cache are left at their defaults: a copied ownership flag would let
// the clone write straight into a material it shares.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      Tintable(other),
      castsShadows(other.castsShadows),
      mesh_(other.mesh_),
      material_(other.material_) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

Color MeshRenderer::tint() const { return material_ ? material_->color : Color{}; }

void MeshRenderer::setTint(const Color& color) { material().color = color; }

Bounds MeshRenderer::worldBounds() const {
    const Transform& t = transform();
    const std::uint64_t revision = mesh_ ? mesh_->revision() : 0;
    BoundsCache& c = bounds_;
    // The pointer catches a swapped mesh, the revision an edit in place, the version a moved
    // transform. Without a mesh the result is a zero-size box at the position.
    if (c.valid && c.mesh == mesh_.get() && c.meshRevision == revision && c.transformVersion == t.version())
        return c.bounds;
    const Vec3 p = t.position();
    const Bounds bounds = mesh_ ? mesh_->bounds().transformed(t.localToWorldMatrix()) : Bounds{p, p};
    c = {mesh_.get(), revision, t.version(), true, bounds};
    return bounds;
}

void MeshRenderer::onEnable() {
    if (auto* s = runtime().system<RenderSystem>()) s->add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* s = runtime().system<RenderSystem>()) s->remove(*this);
}

}  // namespace engine
