#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace engine {

// Sky: a gradient from the render settings' sky colour overhead down to the
// fog colour at the horizon, so that fogged distance melts into it.
enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

// A part of the screen: normalised (0..1) for viewports, pixels for pixel
// rectangles; the origin is the bottom-left corner.
struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;
};
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// Looks along its object's +Z with +Y up. Screen points are in pixels of the
// render system's screen, origin at the bottom left.
class Camera : public Component {
public:
    static constexpr int kLayerCount = 32;

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, metres
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Per render layer: objects further than this are not drawn; 0 uses the far plane.
    std::array<float, kLayerCount> layerCullDistances{};
    std::uint32_t cullingMask = 0xffffffffu;  // bit n: layer n is drawn
    CameraClear clearFlags = CameraClear::SolidColor;
    Color clearColor{0.53f, 0.72f, 0.90f, 1};
    float depth = 0;  // cameras draw from low to high depth
    bool shadows = true;  // the sun casts shadows in this view (when the render settings have them)
    ViewRect viewport;

    void onEnable() override;
    void onDisable() override;

    PixelRect pixelRect() const;
    float aspect() const;
    // World to OpenGL eye space: the camera's inverse pose with Z flipped,
    // since GL looks down -Z in a right-handed frame.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    float cullDistance(int layer) const;

    // x, y in screen pixels; z is the distance in front of the camera in metres.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(const Vec2& screen) const;

private:
    Vec3 unproject(const Vec2& screen, float ndcDepth) const;
};

}  // namespace engine
