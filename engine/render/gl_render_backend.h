#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/render_backend.h"

namespace engine {

// The way of smoothing edges that `asked` comes to on the GL whose
// GL_RENDERER string is `renderer`: Auto picks multisampling, or the edge
// filter on Mesa's software renderers (llvmpipe, softpipe).
Antialiasing antialiasingFor(Antialiasing asked, std::string_view renderer);

// Forward shading on OpenGL 3.3 core: lit in linear space with the sun, a
// hemisphere ambient, point lights and fog, then written gamma-encoded. Frames
// are drawn off screen (smoothed as the render settings say) and copied to
// the window's framebuffer, so readPixels works for hidden windows too.
class GlRenderBackend final : public RenderBackend {
public:
    struct Options {
        int samples = 4;  // a pixel, when multisampling; 0 or 1 leaves edges as they are instead
    };

    // Needs a current OpenGL 3.3 core context, which must outlive the
    // backend. Throws std::runtime_error when GL can't be set up.
    explicit GlRenderBackend(Options options);
    GlRenderBackend() : GlRenderBackend(Options{}) {}
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void beginFrame(int width, int height, const TextureLibrary& textures, const RenderSettings& settings) override;
    void drawPass(const CameraPass& pass, const Lighting& lighting) override;
    void drawOverlay(const Overlay& overlay) override;
    void endFrame() override;
    Image readPixels() override;
    FrameCounts lastFrameCounts() const override;

    // The GL vendor's renderer string ("llvmpipe ...").
    std::string rendererName() const;
    // How the last frame's edges were smoothed: Off, EdgeFilter or Multisample.
    Antialiasing antialiasing() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
