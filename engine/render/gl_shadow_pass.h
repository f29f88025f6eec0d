#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "engine/render/gl_batches.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/render_backend.h"

namespace engine {

// The sun's shadow map: the depth of a camera's shadow casters as the sun
// sees them, for the scene pass to look up. It is drawn again only when what
// it shows has changed (the sun's square, a caster come, gone, moved or
// reshaped): a standing train, a paused level and a still page cost only
// the look-ups.
class GlShadowPass {
public:
    static constexpr int kMapSize = 1024;

    GlShadowPass();
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    GLuint map() const { return map_; }
    // Draws the map for this camera and gives back the matrix that finds a
    // world point in it. May leave the map's framebuffer bound.
    Mat4 draw(const CameraPass& pass, const Lighting& lighting, GlResourceCache& resources, FrameCounts& counts);

private:
    // What one caster put in the map.
    struct Drawn {
        std::uint64_t mesh, revision;
        Mat4 model;
        bool operator==(const Drawn&) const = default;
    };

    // Whether the map already shows these casters from there; either way keeps them.
    bool shows(const Mat4& viewProjection, const std::vector<DrawItem>& casters);

    GlProgram program_;
    GlBatches batches_;
    GLint lightViewProjection_ = -1;
    GLuint map_ = 0, fbo_ = 0;
    Mat4 drawnViewProjection_{0.0f};
    std::vector<Drawn> drawn_, seen_;  // kept, so that their storage is reused
};

}  // namespace engine
