/*
 * Draws the sky as a single triangle without vertex buffers, taking its colours from the settings
 * on each call and testing it against the depths already drawn.
 */
#include "engine/render/gl_sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/linear_color.h"
#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {

GlSkyPass::GlSkyPass() : program_(shaders::kSkyVert, shaders::kSkyFrag) {
    inverseViewProjection_ = program_.uniform("uInverseViewProjection");
    zenith_ = program_.uniform("uZenith");
    horizon_ = program_.uniform("uHorizon");
    // A core profile context refuses to draw with no vertex array bound, even when no attributes
    // are read.
    glGenVertexArrays(1, &emptyVao_);
}

GlSkyPass::~GlSkyPass() { glDeleteVertexArrays(1, &emptyVao_); }

void GlSkyPass::draw(const Mat4& viewProjection, const RenderSettings& settings) {
    program_.use();
    const Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    const Vec3 zenith = linearColor(settings.skyColor);
    const Vec3 horizon = linearColor(settings.fogColor);
    glUniform3fv(zenith_, 1, glm::value_ptr(zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
    glEnable(GL_DEPTH_TEST);
    // LEQUAL accepts a fragment at depth 1 over a buffer cleared to 1, where LESS would reject it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_CLIP_DISTANCE0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_CLIP_DISTANCE0);
    // Depth writes must come back on, since a later depth clear obeys this mask too.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
