// The OpenGL backend in sections:
//   gl_render_backend   the frame's order: target, shadow map, scene, sky, overlay
//   gl_frame_target     the off-screen frame; smoothing, the UI layer and the copy to the window in one pass
//   gl_program          compiling and linking a GLSL program, its uniforms
//   gl_resource_cache   meshes and textures on the GPU: upload, reuse, eviction
//   gl_batches          draw items as instanced draws
//   gl_shadow_pass      the sun's shadow map
//   gl_scene_pass       a camera's meshes, lit, shadowed and fogged
//   gl_sky_pass         the sky behind what a camera drew
//   gl_overlay_pass     the UI in a layer of its own, drawn again only when it changes
//   linear_color.h      authored colours into the shaders' linear light
//   shaders/            the GLSL, built in as engine/render/shader_sources.h
#include "engine/render/gl_render_backend.h"

#include <GL/glew.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_overlay_pass.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/gl_scene_pass.h"
#include "engine/render/gl_shadow_pass.h"
#include "engine/render/gl_sky_pass.h"

namespace engine {

Antialiasing antialiasingFor(Antialiasing asked, std::string_view renderer) {
    if (asked != Antialiasing::Auto) return asked;
    const bool software = renderer.find("llvmpipe") != std::string_view::npos ||
                          renderer.find("softpipe") != std::string_view::npos;
    return software ? Antialiasing::EdgeFilter : Antialiasing::Multisample;
}

struct GlRenderBackend::State {
    State(int samples, std::string renderer) : renderer(std::move(renderer)), target(samples) {}

    std::string renderer;
    GlFrameTarget target;
    GlResourceCache resources;
    GlShadowPass shadow;
    GlScenePass scene;
    GlSkyPass sky;
    GlOverlayPass overlay;
    FrameCounts counts, lastCounts;
    GLuint overlayLayer = 0;  // this frame's, 0 without an overlay
};

GlRenderBackend::GlRenderBackend(Options options) {
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW can't tell a GLX from an EGL context; either works once GL answers.
    if (status != GLEW_OK && glGetString(GL_VERSION) == nullptr) {
        throw std::runtime_error(std::string("OpenGL isn't available: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(status)));
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int samples = std::clamp(options.samples > 1 ? options.samples : 0, 0, static_cast<int>(maxSamples));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    state_ = std::make_unique<State>(samples, renderer ? renderer : "");
    log("Rendering with OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)), rendererName());
}

GlRenderBackend::~GlRenderBackend() = default;

std::string GlRenderBackend::rendererName() const { return state_->renderer; }

Antialiasing GlRenderBackend::antialiasing() const { return state_->target.smoothing(); }

void GlRenderBackend::beginFrame(int width, int height, const TextureLibrary& textures,
                                 const RenderSettings& settings) {
    State& s = *state_;
    s.resources.beginFrame(textures);
    s.target.beginFrame(std::max(1, width), std::max(1, height), antialiasingFor(settings.antialiasing, s.renderer));
    s.scene.beginFrame(s.shadow.map());
    s.counts = {};
    s.overlayLayer = 0;
}

void GlRenderBackend::drawPass(const CameraPass& pass, const Lighting& lighting) {
    State& s = *state_;
    const bool shadows = pass.shadows && lighting.hasSun && !pass.casters.empty();
    Mat4 lightViewProjection(1.0f);
    if (shadows) {
        lightViewProjection = s.shadow.draw(pass, lighting, s.resources, s.counts);
        s.target.bind();
    }
    s.scene.begin(pass, lighting, shadows ? &lightViewProjection : nullptr);
    s.scene.drawOpaque(pass.opaque, s.resources);
    // The sky after the opaque things, behind them all, so it is only shaded where it shows.
    if (pass.clear == CameraClear::Sky) s.sky.draw(pass.projection * pass.view, lighting.settings);
    s.scene.drawTransparent(pass.transparent, s.resources);
}

void GlRenderBackend::drawOverlay(const Overlay& overlay) {
    State& s = *state_;
    if (overlay.empty()) return;
    const int draws = s.overlay.draw(overlay, s.target.width(), s.target.height(), s.resources);
    if (draws > 0) {
        ++s.counts.overlayDraws;
        s.counts.drawCalls += draws;
        s.counts.triangles += static_cast<long long>(overlay.indices().size() / 3);
    }
    s.overlayLayer = s.overlay.layer();
}

void GlRenderBackend::endFrame() {
    State& s = *state_;
    s.target.present(s.overlayLayer);
    s.resources.evictUnused();
    s.lastCounts = s.counts;
    s.lastCounts.drawCalls += s.scene.drawCalls() + s.lastCounts.shadowDrawCalls;
    s.lastCounts.triangles += s.scene.triangles() + s.lastCounts.shadowTriangles;
}

FrameCounts GlRenderBackend::lastFrameCounts() const { return state_->lastCounts; }

Image GlRenderBackend::readPixels() { return state_->target.read(); }

}  // namespace engine
