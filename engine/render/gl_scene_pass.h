#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/gl_batches.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/render_backend.h"

namespace engine {

// What a camera sees, drawn with the mesh program: lit by the sun (in or out
// of its shadow map), the hemisphere ambient and the point lights that reach
// each thing, then fogged. Things that share a mesh and a material are drawn
// together, as instances.
class GlScenePass {
public:
    GlScenePass();
    ~GlScenePass();

    // Once a frame: the shadow map goes on texture unit 1.
    void beginFrame(GLuint shadowMap);
    // The camera's viewport and clear, and its view and lighting for the
    // draws to come; `lightViewProjection` is null when the pass has no shadows.
    void begin(const CameraPass& pass, const Lighting& lighting, const Mat4* lightViewProjection);
    // Depth-tested and written, back faces culled.
    void drawOpaque(const std::vector<DrawItem>& items, GlResourceCache& resources);
    // Seen from both sides and blended, hiding nothing behind them.
    void drawTransparent(const std::vector<DrawItem>& items, GlResourceCache& resources);
    // Since beginFrame.
    int drawCalls() const { return drawCalls_; }
    long long triangles() const { return triangles_; }

private:
    struct Variant;

    Variant& use(bool shadowed, bool textured, int pointLights);
    std::span<const std::uint32_t> tagsOf(const std::vector<DrawItem>& items);
    void draw(const GlBatches::Batch& batch, GlResourceCache& resources);

    // Shadowed or not, textured or not, by how many point lights reach what is drawn.
    std::array<std::unique_ptr<Variant>, 4 * (Lighting::kMaxPointLights + 1)> variants_;
    GlBatches batches_;
    // An item's: bit i for point light i, and kShaded when the sun's shadow may fall on it.
    std::vector<std::uint32_t> tags_;
    const Lighting* lighting_ = nullptr;
    const CameraPass* pass_ = nullptr;
    const Mat4* lightViewProjection_ = nullptr;
    std::uint64_t passSerial_ = 0;
    std::array<Vec3, Lighting::kMaxPointLights> pointColors_{};
    int drawCalls_ = 0;
    long long triangles_ = 0;
};

}  // namespace engine
