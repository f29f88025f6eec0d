#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"

namespace engine {

class GameObject;

// One thing to draw. The pointers hold until the pass has been drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1.0f};
    const GameObject* object = nullptr;  // who asked for it
    float distance = 0;                  // from the camera, metres
    Bounds bounds;                       // in the world
};

struct PointLightData {
    Vec3 position{0, 0, 0};
    Color color;
    float intensity = 1;
    float range = 10;
};

struct Lighting {
    static constexpr int kMaxPointLights = 8;
    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};  // the way the light travels
    Color sunColor;
    float sunIntensity = 1;
    std::vector<PointLightData> pointLights;  // the nearest to the camera first
    RenderSettings settings;
};

// What one camera sees: opaque things near to far, then blended ones far to
// near; and, when it shows the sun's shadows, the opaque things near enough
// to throw shadows into view, seen or not.
struct CameraPass {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    PixelRect viewport;
    CameraClear clear = CameraClear::SolidColor;
    Color clearColor;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    bool shadows = false;
    std::vector<DrawItem> casters;
};

// What a finished frame cost to draw: every draw call and the triangles it
// handed over, the shadow map's among them; and whether the overlay was drawn
// anew (1) or shown as it was (0).
struct FrameCounts {
    int drawCalls = 0;
    long long triangles = 0;
    int shadowDrawCalls = 0;
    long long shadowTriangles = 0;
    int overlayDraws = 0;
};

// Draws frames for the render system: beginFrame, a pass per camera in depth
// order, the overlay, endFrame.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame(int width, int height, const TextureLibrary& textures, const RenderSettings& settings) = 0;
    virtual void drawPass(const CameraPass& pass, const Lighting& lighting) = 0;
    // Over the whole screen, on top of every pass.
    virtual void drawOverlay(const Overlay& overlay) = 0;
    virtual void endFrame() = 0;
    // The last finished frame, row 0 at the top; empty when nothing is drawn.
    virtual Image readPixels() = 0;
    // False for a backend that neither draws nor keeps what it is given: the
    // render system then makes no passes for it at all.
    virtual bool takesFrames() const { return true; }
    virtual FrameCounts lastFrameCounts() const { return {}; }
};

}  // namespace engine
