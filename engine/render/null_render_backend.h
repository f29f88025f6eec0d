#pragma once

#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing and keeps what it was asked to draw in the last frame, for
// tests; told to keep nothing, as for a headless game, it is not given frames
// at all.
class NullRenderBackend final : public RenderBackend {
public:
    explicit NullRenderBackend(bool keepsFrames = true) : keepsFrames_(keepsFrames) {}

    struct Draw {
        const GameObject* object;
        std::string objectName;
        Material material;
        Mat4 model;
        int triangles;
        bool transparent;
    };
    struct Pass {
        CameraPass camera;  // without its draw lists
        Lighting lighting;
        std::vector<Draw> draws;
        size_t casters;  // shadow casters handed over
    };

    void beginFrame(int width, int height, const TextureLibrary& textures, const RenderSettings& settings) override;
    void drawPass(const CameraPass& pass, const Lighting& lighting) override;
    void drawOverlay(const Overlay& overlay) override { overlay_ = overlay; }
    void endFrame() override {}
    Image readPixels() override { return {}; }
    bool takesFrames() const override { return keepsFrames_; }

    const std::vector<Pass>& lastFrame() const { return frame_; }
    const Overlay& lastOverlay() const { return overlay_; }
    // Every draw of the last frame, all passes.
    std::vector<const Draw*> draws() const;
    bool drew(const std::string& objectName) const;
    long long drawCalls() const { return drawCalls_; }
    long long frames() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    bool keepsFrames_;
    std::vector<Pass> frame_;
    Overlay overlay_;
    long long drawCalls_ = 0;
    long long frames_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
