/*
 * Renders the sun's depth map and returns the matrix used to look points up in it. Each draw
 * computes that matrix from the camera and light settings, then asks shows() whether the last
 * picture still holds, and if so makes no GL call at all. Otherwise the casters are batched by
 * mesh and drawn as instances into the depth-only framebuffer set up by the constructor.
 * Construction, drawing and destruction all need the GL context current.
 */
#include "engine/render/gl_shadow_pass.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {
namespace {

// The sun's view of a square round the part of the camera's view within the
// shadow distance. The square moves in whole texels so that shadow edges
// don't crawl as the camera moves.
Mat4 sunViewProjection(const CameraPass& pass, const Lighting& lighting) {
    // Half the shadow distance: at 60 the radius is 30, and a centre 30 ahead of the camera covers
    // 0 to 60 along its view.
    const float radius = lighting.settings.shadowDistance * 0.5f;
    const Vec3 sun = glm::normalize(lighting.sunDirection);
    const Vec3 centre = pass.position + glm::normalize(pass.forward) * radius;
    // With the sun nearly overhead, a Y up vector would be almost parallel to the line of sight
    // and lookAt would have no stable sideways axis.
    const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float reach = radius + 200.0f;  // tall things up-sun still cast
    Mat4 view = glm::lookAt(centre - sun * reach, centre, up);
    const float texel = 2 * radius / static_cast<float>(GlShadowPass::kMapSize);
    const Vec4 origin = view * Vec4(centre, 1);
    const Vec2 snap = Vec2(std::round(origin.x / texel), std::round(origin.y / texel)) * texel - Vec2(origin);
    view = glm::translate(Mat4(1.0f), Vec3(snap, 0)) * view;
    // The centre lies `reach` from the eye, so the far plane is two radii behind it: radius 30
    // gives 230 and 290.
    return glm::ortho(-radius, radius, -radius, radius, 0.1f, reach + radius * 2) * view;
}

}  // namespace

GlShadowPass::GlShadowPass() : program_(shaders::kShadowVert, shaders::kShadowFrag) {
    lightViewProjection_ = program_.uniform("uLightViewProjection");
    glGenTextures(1, &map_);
    glBindTexture(GL_TEXTURE_2D, map_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of comparing a reference depth with the stored one, passing
    // where the reference is no farther.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map's framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlShadowPass::~GlShadowPass() {
    glDeleteTextures(1, &map_);
    glDeleteFramebuffers(1, &fbo_);
}

// The comparison is exact and follows list order, so the same casters reordered count as a change.
// The new state is recorded before anything is drawn, so a false answer obliges the caller to
// redraw. The stored matrix starts as all zeros, which no sun matrix equals, so the first call
// returns false.
bool GlShadowPass::shows(const Mat4& viewProjection, const std::vector<DrawItem>& casters) {
    seen_.clear();
    for (const DrawItem& c : casters) seen_.push_back({c.mesh->id(), c.mesh->revision(), c.model});
    const bool same = viewProjection == drawnViewProjection_ && seen_ == drawn_;
    std::swap(seen_, drawn_);
    drawnViewProjection_ = viewProjection;
    return same;
}

Mat4 GlShadowPass::draw(const CameraPass& pass, const Lighting& lighting, GlResourceCache& resources,
                        FrameCounts& counts) {
    const Mat4 viewProjection = sunViewProjection(pass, lighting);
    if (shows(viewProjection, pass.casters)) return viewProjection;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // glClear obeys both the scissor box and the depth mask, so either one left over from another
    // pass could leave old depths behind.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kMapSize, kMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the sun, more on steep slopes, so that lit surfaces
    // don't shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    program_.use();
    glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    batches_.gather(pass.casters, GlBatches::Grouping::Mesh);
    for (const GlBatches::Batch& b : batches_.batches()) {
        const GlMesh& gpu = resources.mesh(*b.first->mesh);
        if (gpu.indexCount == 0) continue;
        glBindVertexArray(gpu.vao);
        batches_.bind(b);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++counts.shadowDrawCalls;
        // Triangles per instance times instances: 36 indices drawn 10 times add 120.
        counts.shadowTriangles += static_cast<long long>(gpu.indexCount / 3) * b.count;
    }
    // Left on, the offset would shift the depths of later passes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    return viewProjection;
}

}  // namespace engine
