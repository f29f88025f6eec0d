#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleBurst;
class SpriteRenderer;

// Gathers the enabled cameras, renderers and lights of every scene and hands
// each camera's view to the backend in the render phase; at the end of the
// frame, after the immediate-mode GUI, the overlay painters draw over it.
// Components register themselves while they are enabled.
class RenderSystem : public System {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 800;

    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    RenderBackend& backend() { return *backend_; }
    RenderSettings& settings() { return settings_; }
    // The player's switch over every scene's shadows: off, none are drawn.
    bool shadowsAllowed() const { return shadowsAllowed_; }
    void allowShadows(bool allowed) { shadowsAllowed_ = allowed; }
    TextureLibrary& textures() { return textures_; }

    // The drawable area in pixels.
    void setScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    void add(Camera& camera);
    void remove(Camera& camera);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(SpriteRenderer& sprite);
    void remove(SpriteRenderer& sprite);
    void add(Light& light);
    void remove(Light& light);
    void add(ParticleBurst& burst);
    void remove(ParticleBurst& burst);

    // Painters paint in the order added, each over the ones before.
    void addOverlayPainter(std::unique_ptr<OverlayPainter> painter);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The enabled camera tagged "MainCamera", else the first by depth; null without cameras.
    Camera* mainCamera() const;

    // Off: frames are simulated but nothing is drawn (a run played fast
    // to a point); the last frame drawn stays on the screen.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    void render() override;
    void endFrame() override;

    // The last frame drawn, row 0 at the top.
    Image readPixels();

    // Between frames: draws what `camera` sees, lit as told, into a picture
    // of that size, row 0 at the top. Empty when the backend makes no frames.
    Image renderPicture(const Camera& camera, int width, int height, const Lighting& lighting);
    bool saveScreenshot(const std::filesystem::path& path);

private:
    struct Visible {
        const MeshRenderer* renderer;
        const Mat4* model;
        Bounds bounds;
    };

    const Lighting& gatherLights(const Vec3& cameraPosition);
    void gatherVisible();
    void buildPass(const Camera& camera, const PixelRect& viewport, const std::vector<Visible>& visible,
                   CameraPass& pass);
    void addSprites(const Camera& camera, CameraPass& pass);
    void addParticles(const Camera& camera, CameraPass& pass);
    Mesh& nextParticleMesh();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<std::unique_ptr<OverlayPainter>> painters_;
    Overlay overlay_;
    bool frameOpen_ = false;
    bool drawing_ = true;
    RenderSettings settings_;
    bool shadowsAllowed_ = true;
    TextureLibrary textures_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Light*> lights_;
    std::vector<ParticleBurst*> bursts_;

    // Kept from frame to frame so that their storage is reused.
    std::vector<Visible> visible_;
    std::vector<Camera*> ordered_;
    CameraPass pass_;
    Lighting lighting_;

    MeshLods lods_;
    Mesh spriteQuad_;
    // Per-frame scratch: materials of sprites and particles, and particle
    // meshes, which are kept and refilled so the backend reuses its buffers.
    std::deque<Material> frameMaterials_;
    std::vector<std::unique_ptr<Mesh>> particleMeshes_;
    size_t particleMeshesUsed_ = 0;
};

}  // namespace engine
