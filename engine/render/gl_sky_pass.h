#pragma once

#include <GL/glew.h>

#include "engine/render/gl_program.h"
#include "engine/render/render_settings.h"

namespace engine {

// The sky of cameras that clear to Sky: the settings' sky colour overhead
// fading into the fog colour at the horizon, wherever nothing was drawn.
// Below the horizon it draws nothing: the camera's pass clears to the fog
// colour, which is all the sky is there.
class GlSkyPass {
public:
    GlSkyPass();
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    // After the opaque things, so that only the pixels they left are shaded.
    void draw(const Mat4& viewProjection, const RenderSettings& settings);

private:
    GlProgram program_;
    GLint inverseViewProjection_ = -1, zenith_ = -1, horizon_ = -1;
    GLuint emptyVao_ = 0;  // the triangle's corners come from gl_VertexID
};

}  // namespace engine
