#pragma once

#include <GL/glew.h>

#include "engine/render/gl_program.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/overlay.h"

namespace engine {

// The overlay (the UI) over the whole frame, blended in the order it was
// added, a draw call per texture batch.
class GlOverlayPass {
public:
    GlOverlayPass();
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    // Gives back the draw calls it made.
    int draw(const Overlay& overlay, int width, int height, GlResourceCache& resources);

private:
    GlProgram program_;
    GLint screen_ = -1, texture_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace engine
