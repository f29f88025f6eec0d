#include "engine/render/gl_scene_pass.h"

#include <algorithm>
#include <array>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_shadow_pass.h"
#include "engine/render/linear_color.h"
#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {

GlScenePass::GlScenePass() : program_(shaders::kMeshVert, shaders::kMeshFrag) {
    auto at = [this](const char* name) { return program_.uniform(name); };
    u_ = {at("uModel"),           at("uNormalMatrix"),    at("uViewProjection"),
          at("uUvTransform"),     at("uColor"),           at("uTexture"),
          at("uLit"),             at("uCameraPosition"),  at("uHasSun"),
          at("uSunDirection"),    at("uSunColor"),        at("uAmbientSky"),
          at("uAmbientGround"),   at("uPointLightCount"), at("uPointLightPositionRange"),
          at("uPointLightColor"), at("uFog"),             at("uFogColor"),
          at("uFogRange"),        at("uShadows"),         at("uShadowMap"),
          at("uLightViewProjection"), at("uShadowStrength"), at("uShadowFade")};
}

void GlScenePass::beginFrame(GLuint shadowMap) {
    program_.use();
    glUniform1i(u_.texture, 0);
    glUniform1i(u_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);
}

void GlScenePass::begin(const CameraPass& pass, const Lighting& lighting, const Mat4* lightViewProjection) {
    program_.use();
    const PixelRect& r = pass.viewport;
    glViewport(r.x, r.y, r.width, r.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
    glDepthMask(GL_TRUE);
    if (pass.clear == CameraClear::SolidColor) {
        // The clear colour is written as authored: it is already gamma-encoded.
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::Sky || pass.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    setCamera(pass, lighting.settings, lightViewProjection);
    setLights(lighting);
}

void GlScenePass::setCamera(const CameraPass& pass, const RenderSettings& rs, const Mat4* lightViewProjection) {
    const Mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u_.cameraPosition, 1, glm::value_ptr(pass.position));
    const Mat4 toShadowMap = lightViewProjection ? *lightViewProjection : Mat4(1.0f);
    glUniform1i(u_.shadows, lightViewProjection ? 1 : 0);
    glUniformMatrix4fv(u_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(toShadowMap));
    glUniform1f(u_.shadowStrength, std::clamp(rs.shadowStrength, 0.0f, 1.0f));
    glUniform3f(u_.shadowFade, rs.shadowDistance * 0.8f, rs.shadowDistance,
                rs.shadowDistance / static_cast<float>(GlShadowPass::kMapSize));
    glUniform1i(u_.fog, rs.fog ? 1 : 0);
    const Vec3 fog = linearColor(rs.fogColor);
    glUniform3fv(u_.fogColor, 1, glm::value_ptr(fog));
    glUniform2f(u_.fogRange, rs.fogStart, rs.fogEnd);
}

void GlScenePass::setLights(const Lighting& lighting) {
    const RenderSettings& rs = lighting.settings;
    glUniform1i(u_.hasSun, lighting.hasSun ? 1 : 0);
    const Vec3 sunDirection = glm::normalize(lighting.sunDirection);
    const Vec3 sun = linearColor(lighting.sunColor, lighting.sunIntensity);
    glUniform3fv(u_.sunDirection, 1, glm::value_ptr(sunDirection));
    glUniform3fv(u_.sunColor, 1, glm::value_ptr(sun));
    const Vec3 sky = linearColor(rs.ambientSky, rs.ambientIntensity);
    const Vec3 ground = linearColor(rs.ambientGround, rs.ambientIntensity);
    glUniform3fv(u_.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(u_.ambientGround, 1, glm::value_ptr(ground));
    const int points = std::min(static_cast<int>(lighting.pointLights.size()), Lighting::kMaxPointLights);
    std::array<Vec4, Lighting::kMaxPointLights> positionRange;
    std::array<Vec3, Lighting::kMaxPointLights> colors;
    for (int i = 0; i < points; ++i) {
        const PointLightData& p = lighting.pointLights[static_cast<size_t>(i)];
        positionRange[static_cast<size_t>(i)] = Vec4(p.position, std::max(p.range, 1e-3f));
        colors[static_cast<size_t>(i)] = linearColor(p.color, p.intensity);
    }
    glUniform1i(u_.pointLightCount, points);
    if (points > 0) {
        glUniform4fv(u_.pointLightPositionRange, points, glm::value_ptr(positionRange[0]));
        glUniform3fv(u_.pointLightColor, points, glm::value_ptr(colors[0]));
    }
}

void GlScenePass::drawOpaque(const std::vector<DrawItem>& items, GlResourceCache& resources) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const DrawItem& item : items) draw(item, resources);
}

void GlScenePass::drawTransparent(const std::vector<DrawItem>& items, GlResourceCache& resources) {
    program_.use();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : items) draw(item, resources);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlScenePass::draw(const DrawItem& item, GlResourceCache& resources) {
    const Material& m = *item.material;
    const GlMesh& gpu = resources.mesh(*item.mesh);
    if (gpu.indexCount == 0) return;
    const glm::mat3 linearPart(item.model);
    // A mirrored object turns its triangles' winding around.
    glFrontFace(glm::determinant(linearPart) < 0 ? GL_CCW : GL_CW);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linearPart));
    glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(u_.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    const Vec3 c = linearColor(m.color);
    glUniform4f(u_.color, c.r, c.g, c.b, m.color.a);
    glUniform1i(u_.lit, m.lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, resources.texture(m.texture));
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine
