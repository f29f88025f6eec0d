#pragma once

#include <GL/glew.h>

#include "engine/render/gl_batches.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/render_backend.h"

namespace engine {

// The sun's shadow map: the depth of a camera's shadow casters as the sun
// sees them, for the scene pass to look up.
class GlShadowPass {
public:
    static constexpr int kMapSize = 1024;

    GlShadowPass();
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    GLuint map() const { return map_; }
    // Draws the map for this camera and gives back the matrix that finds a
    // world point in it. Leaves the map's framebuffer bound.
    Mat4 draw(const CameraPass& pass, const Lighting& lighting, GlResourceCache& resources, FrameCounts& counts);

private:
    GlProgram program_;
    GlBatches batches_;
    GLint lightViewProjection_ = -1;
    GLuint map_ = 0, fbo_ = 0;
};

}  // namespace engine
