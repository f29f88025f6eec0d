/*
 * Turns the registered components into camera passes and drives the backend through a frame.
 * render() opens the frame, collects the drawable meshes once, then fills and draws a pass per
 * camera in depth order; endFrame() paints the overlay and closes the frame. The lists hold plain
 * pointers, so a component has to be removed before it is destroyed. Draw items point into scratch
 * storage (sprite and particle materials, particle meshes) that the next render() recycles, so a
 * pass must not outlive its frame.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Compares addresses, so adding an item twice leaves one entry: it is drawn once and a single
// remove() clears it.
template <typename T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Keeps the order of the remaining items and does nothing for an item that is not listed.
template <typename T>
void removeFrom(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

// The six planes of a view-projection's frustum, pointing inwards.
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // GLM indexes matrices as [column][row], so each of these vectors collects one row.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z; each bound
    // becomes a plane. With x = 2 and w = 1, r3 - r0 gives -1: outside on the right. The planes
    // are not normalised, so only the sign of a distance means anything.
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// Conservative: false means the box lies wholly behind one plane, but a box near a corner of the
// frustum can pass although no part of it is in view.
bool intersects(const std::array<Vec4, 6>& planes, const Bounds& b) {
    for (const Vec4& p : planes) {
        // The corner furthest along the plane's normal.
        const Vec3 corner{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
        if (glm::dot(Vec3(p), corner) + p.w < 0) return false;
    }
    return true;
}

// The range test has to come before the shift, which is undefined for a negative or too large
// count. A mask of binary 101 draws layers 0 and 2, not 1.
bool layerDrawn(const Camera& camera, int layer) {
    return layer >= 0 && layer < Camera::kLayerCount && ((camera.cullingMask >> layer) & 1u) != 0;
}

// Used for renderers without a material; it lives as long as the program, so draw items can keep
// its address.
const Material kDefaultMaterial{};

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // A unit quad in the XY plane facing -Z, uv (0, 0) at the bottom left.
    spriteQuad_.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    spriteQuad_.normals.assign(4, Vec3{0, 0, -1});
    spriteQuad_.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles wind so that the cross product of their edges points to -Z, like the normals.
    // addParticles uses the same index order.
    spriteQuad_.indices = {3, 2, 1, 3, 1, 0};
}

RenderSystem::~RenderSystem() = default;

// At least one pixel each way, so a window reported as 0 by 0 still gives a usable size.
void RenderSystem::setScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void RenderSystem::add(Camera& camera) { addOnce(cameras_, camera); }
void RenderSystem::remove(Camera& camera) { removeFrom(cameras_, camera); }
void RenderSystem::add(MeshRenderer& renderer) { addOnce(renderers_, renderer); }
void RenderSystem::remove(MeshRenderer& renderer) { removeFrom(renderers_, renderer); }
void RenderSystem::add(SpriteRenderer& sprite) { addOnce(sprites_, sprite); }
void RenderSystem::remove(SpriteRenderer& sprite) { removeFrom(sprites_, sprite); }
void RenderSystem::add(Light& light) { addOnce(lights_, light); }
void RenderSystem::remove(Light& light) { removeFrom(lights_, light); }
void RenderSystem::add(ParticleBurst& burst) { addOnce(bursts_, burst); }
void RenderSystem::remove(ParticleBurst& burst) { removeFrom(bursts_, burst); }

// The first tagged camera in registration order wins at once, whatever its depth. Among untagged
// cameras the strict comparison keeps the earlier one when depths are equal.
Camera* RenderSystem::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first || c->depth < first->depth) first = c;
    }
    return first;
}

// Refills lighting_ and returns a reference to it, so the result holds only until the next call.
// Without a directional light the sun fields keep their old values; hasSun tells whether they
// count.
const Lighting& RenderSystem::gatherLights(const Vec3& cameraPosition) {
    Lighting& lighting = lighting_;
    lighting.settings = settings_;
    lighting.hasSun = false;
    std::vector<PointLightData>& points = lighting.pointLights;
    points.clear();
    for (const Light* light : lights_) {
        if (light->type == LightType::Directional) {
            // The first directional light registered is the sun; further ones are ignored.
            if (lighting.hasSun) continue;
            lighting.hasSun = true;
            lighting.sunDirection = light->transform().forward();
            lighting.sunColor = light->color;
            lighting.sunIntensity = light->intensity;
        } else {
            points.push_back({light->transform().position(), light->color, light->intensity, light->range});
        }
    }
    // Sorting comes before the cut, so the lights dropped are those furthest from the camera.
    // Intensity and range play no part in the choice.
    std::sort(points.begin(), points.end(), [&](const PointLightData& a, const PointLightData& b) {
        return glm::distance(a.position, cameraPosition) < glm::distance(b.position, cameraPosition);
    });
    if (points.size() > Lighting::kMaxPointLights) points.resize(Lighting::kMaxPointLights);
    return lighting;
}

void RenderSystem::addOverlayPainter(std::unique_ptr<OverlayPainter> painter) {
    painters_.push_back(std::move(painter));
}

// When this returns early, frameOpen_ stays false and endFrame() does nothing either, so no
// half-finished frame reaches the backend.
void RenderSystem::render() {
    if (!backend_->takesFrames() || !drawing_) return;
    backend_->beginFrame(width_, height_, textures_, settings_);
    frameOpen_ = true;
    frameMaterials_.clear();
    particleMeshesUsed_ = 0;

    gatherVisible();
    // Sorts a copy, so cameras_ keeps its registration order, which mainCamera() uses to settle
    // ties. The stable sort draws cameras of equal depth in that order too.
    ordered_ = cameras_;
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : ordered_) {
        const PixelRect rect = camera->pixelRect();
        if (rect.width <= 0 || rect.height <= 0) continue;
        buildPass(*camera, rect, visible_, pass_);
        // Lights are gathered again for each camera because the nearest ones depend on where it
        // stands.
        backend_->drawPass(pass_, gatherLights(pass_.position));
    }
}

// Drops only renderers with nothing to draw; layers, distance and frustum are tested per camera in
// buildPass. The entries hold the address of each model matrix, so the transforms must stay put
// until the passes are drawn.
void RenderSystem::gatherVisible() {
    visible_.clear();
    for (const MeshRenderer* r : renderers_) {
        if (!r->mesh() || r->mesh()->indices.empty()) continue;
        visible_.push_back({r, &r->transform().localToWorldMatrix(), r->worldBounds()});
    }
}

Image RenderSystem::renderPicture(const Camera& camera, int width, int height, const Lighting& lighting) {
    // Refused between render() and endFrame(): the picture needs a backend frame of its own and
    // overwrites visible_ and pass_.
    if (!backend_->takesFrames() || frameOpen_ || width <= 0 || height <= 0) return {};
    backend_->beginFrame(width, height, textures_, lighting.settings);
    gatherVisible();
    buildPass(camera, {0, 0, width, height}, visible_, pass_);
    backend_->drawPass(pass_, lighting);
    // An empty overlay keeps the painters' output out of the picture.
    backend_->drawOverlay(Overlay{});
    backend_->endFrame();
    return backend_->readPixels();
}

void RenderSystem::endFrame() {
    if (!frameOpen_) return;
    frameOpen_ = false;
    overlay_.clear();
    const Vec2 screen{static_cast<float>(width_), static_cast<float>(height_)};
    for (const auto& painter : painters_) painter->paint(overlay_, textures_, screen);
    backend_->drawOverlay(overlay_);
    backend_->endFrame();
    lods_.endFrame();
}

// Refills the pass from scratch. A mesh passes the layer and distance tests, may become a shadow
// caster, and only then meets the frustum test, because an object out of view can still throw a
// shadow into it.
void RenderSystem::buildPass(const Camera& camera, const PixelRect& viewport, const std::vector<Visible>& visible,
                             CameraPass& pass) {
    pass.opaque.clear();
    pass.transparent.clear();
    pass.casters.clear();
    pass.viewport = viewport;
    pass.view = camera.viewMatrix();
    pass.projection =
        camera.projectionMatrix(static_cast<float>(viewport.width) / static_cast<float>(std::max(1, viewport.height)));
    pass.position = camera.transform().position();
    pass.forward = camera.transform().forward();
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.clearColor;
    pass.shadows = camera.shadows && settings_.shadows && shadowsAllowed_;
    // Built from projection times view, the planes are in world space and can be tested against
    // world bounds directly.
    const auto planes = frustumPlanes(pass.projection * pass.view);
    // World size covered by one pixel at distance 1: a 60 degree view 1000 pixels high gives 2 *
    // tan(30) / 1000, about 0.00115. Zero for an orthographic camera, which switches off the
    // choice of detail below.
    const float pixelAngle =
        camera.orthographic ? 0.0f
                            : 2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f) /
                                  static_cast<float>(std::max(1, viewport.height));

    for (const Visible& v : visible) {
        const int layer = v.renderer->gameObject().layer();
        if (!layerDrawn(camera, layer)) continue;
        const float distance = glm::distance(pass.position, v.bounds.center());
        if (distance > camera.cullDistance(layer)) continue;
        const Material* material = v.renderer->sharedMaterial() ? v.renderer->sharedMaterial().get() : &kDefaultMaterial;
        const DrawItem item{v.renderer->mesh().get(), material, *v.model, &v.renderer->gameObject(), distance,
                            v.bounds};
        // Half the box's diagonal, so a large object casts as soon as it may reach into the shadow
        // distance. A 6 x 8 x 0 box has a reach of 5: at distance 52 it still counts for a shadow
        // distance of 50.
        const float reach = glm::length(v.bounds.size()) * 0.5f;
        if (pass.shadows && v.renderer->castsShadows && !material->transparent &&
            distance - reach < settings_.shadowDistance) {
            pass.casters.push_back(item);
        }
        if (!intersects(planes, v.bounds)) continue;
        if (material->transparent) {
            pass.transparent.push_back(item);
            continue;
        }
        pass.opaque.push_back(item);
        if (pixelAngle > 0) {
            // Distance to the closest point of the box, 0 with the camera inside it, so a long
            // object is judged by its near end and not its centre.
            const float nearest = glm::distance(glm::clamp(pass.position, v.bounds.min, v.bounds.max), pass.position);
            // Only the opaque copy gets the chosen mesh; the caster entry made above keeps the
            // full one.
            pass.opaque.back().mesh = &lods_.forDistance(*item.mesh, nearest, settings_.farDetailDistance, pixelAngle);
        }
    }
    addSprites(camera, pass);
    addParticles(camera, pass);

    // Near to far, so the depth test can reject hidden pixels early; blended items go far to near,
    // so each one mixes with what lies behind it. Sprites and particles were added before the sort
    // to take their place among the transparent meshes.
    std::sort(pass.opaque.begin(), pass.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
    std::sort(pass.transparent.begin(), pass.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Sprites are tested by layer and distance only, not against the frustum.
void RenderSystem::addSprites(const Camera& camera, CameraPass& pass) {
    const Quat cameraRotation = camera.transform().rotation();
    for (const SpriteRenderer* s : sprites_) {
        const int layer = s->gameObject().layer();
        if (!layerDrawn(camera, layer)) continue;
        const Transform& t = s->transform();
        // A sprite facing the camera takes the camera's rotation in place of its own and keeps its
        // position and scale.
        const Mat4 model = s->faceCamera ? glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(cameraRotation) *
                                               glm::scale(Mat4(1.0f), t.lossyScale())
                                         : t.localToWorldMatrix();
        // The size applies before the object's scale: a width of 2 on an object scaled by 3 spans
        // 6 units.
        const Mat4 sized = model * glm::scale(Mat4(1.0f), Vec3(s->size, 1.0f));
        const float distance = glm::distance(pass.position, t.position());
        if (distance > camera.cullDistance(layer)) continue;
        // The deque leaves existing elements where they are when it grows at the end, so the
        // addresses in earlier draw items stay valid; a vector would move them.
        Material& m = frameMaterials_.emplace_back();
        m.color = s->color;
        m.texture = s->sprite;
        m.lit = false;
        m.transparent = true;
        pass.transparent.push_back(
            {&spriteQuad_, &m, sized, &s->gameObject(), distance, spriteQuad_.bounds().transformed(sized)});
    }
}

// Hands out the next unused mesh and makes one only when all are taken. Two cameras that both draw
// three bursts use six. The meshes are allocated singly, so references survive growth of the list.
Mesh& RenderSystem::nextParticleMesh() {
    if (particleMeshesUsed_ == particleMeshes_.size()) particleMeshes_.push_back(std::make_unique<Mesh>());
    return *particleMeshes_[particleMeshesUsed_++];
}

// Builds one mesh per burst out of quads spanned by the camera's right and up axes. Since that
// depends on the camera, the mesh is rebuilt for every pass.
void RenderSystem::addParticles(const Camera& camera, CameraPass& pass) {
    const Vec3 right = camera.transform().right();
    const Vec3 up = camera.transform().up();
    const Vec3 normal = -camera.transform().forward();
    for (const ParticleBurst* burst : bursts_) {
        const int layer = burst->gameObject().layer();
        if (burst->particles().empty() || !layerDrawn(camera, layer)) continue;
        Mesh& mesh = nextParticleMesh();
        mesh.positions.clear();
        mesh.normals.clear();
        mesh.uvs.clear();
        mesh.colors.clear();
        mesh.indices.clear();
        Vec3 centre{0, 0, 0};
        for (const ParticleBurst::Particle& p : burst->particles()) {
            const float half = burst->sizeOf(p) * 0.5f;
            const Color c = burst->colorOf(p);
            // Index of the particle's first corner: the second particle has base 4 and indices 7,
            // 6, 5, 7, 5, 4.
            const auto base = static_cast<std::uint32_t>(mesh.positions.size());
            const Vec3 r = right * half;
            const Vec3 u = up * half;
            mesh.positions.insert(mesh.positions.end(),
                                  {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u});
            mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            for (int i = 0; i < 4; ++i) {
                mesh.normals.push_back(normal);
                mesh.colors.push_back(c);
            }
            mesh.indices.insert(mesh.indices.end(), {base + 3, base + 2, base + 1, base + 3, base + 1, base});
            centre += p.position;
        }
        mesh.markChanged();
        // Cannot divide by zero, as empty bursts were skipped above. The burst is culled and
        // sorted as a whole by this mean position.
        centre /= static_cast<float>(burst->particles().size());
        const float distance = glm::distance(pass.position, centre);
        if (distance > camera.cullDistance(layer)) continue;
        Material& m = frameMaterials_.emplace_back();
        m.texture = burst->sprite;
        m.lit = false;
        m.transparent = true;
        // The vertices are already in world space, hence the identity matrix.
        pass.transparent.push_back({&mesh, &m, Mat4(1.0f), &burst->gameObject(), distance, mesh.bounds()});
    }
}

Image RenderSystem::readPixels() { return backend_->readPixels(); }

bool RenderSystem::saveScreenshot(const std::filesystem::path& path) { return savePng(readPixels(), path); }

}  // namespace engine
