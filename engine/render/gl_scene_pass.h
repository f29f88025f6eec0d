#pragma once

#include <GL/glew.h>

#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/render_backend.h"

namespace engine {

// What a camera sees, drawn with the mesh program: lit by the sun (in or out
// of its shadow map), the hemisphere ambient and point lights, then fogged.
class GlScenePass {
public:
    GlScenePass();

    // Once a frame: the program's samplers, with the shadow map on texture unit 1.
    void beginFrame(GLuint shadowMap);
    // The camera's viewport and clear, and its view and lighting in the
    // program; `lightViewProjection` is null when the pass has no shadows.
    void begin(const CameraPass& pass, const Lighting& lighting, const Mat4* lightViewProjection);
    // Depth-tested and written, back faces culled.
    void drawOpaque(const std::vector<DrawItem>& items, GlResourceCache& resources);
    // Seen from both sides and blended, hiding nothing behind them.
    void drawTransparent(const std::vector<DrawItem>& items, GlResourceCache& resources);

private:
    void setCamera(const CameraPass& pass, const RenderSettings& settings, const Mat4* lightViewProjection);
    void setLights(const Lighting& lighting);
    void draw(const DrawItem& item, GlResourceCache& resources);

    GlProgram program_;
    struct {
        GLint model, normalMatrix, viewProjection, uvTransform, color, texture, lit, cameraPosition, hasSun,
            sunDirection, sunColor, ambientSky, ambientGround, pointLightCount, pointLightPositionRange,
            pointLightColor, fog, fogColor, fogRange, shadows, shadowMap, lightViewProjection, shadowStrength,
            shadowFade;
    } u_{};
};

}  // namespace engine
