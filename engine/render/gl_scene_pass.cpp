/*
 * Draws each camera's meshes into the bound framebuffer as instanced batches, using shader
 * variants built for the features a batch needs. beginFrame resets the counts, and begin sets up
 * and clears one camera's rectangle. drawOpaque and drawTransparent then tag the items with the
 * lights and shadows that concern them, gather them into batches and pass each to draw, which has
 * use pick the variant. The pass, lighting and matrix given to begin are kept as pointers, so they
 * must outlive that camera's draws.
 */
#include "engine/render/gl_scene_pass.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl_shadow_pass.h"
#include "engine/render/linear_color.h"
#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {
namespace {

// The top bit of an item's tag, while bit l stands for point light l: 0x80000005 means lights 0
// and 2 plus the shadow map.
constexpr std::uint32_t kShaded = 1u << 31;
static_assert(Lighting::kMaxPointLights < 31);

// Clamping the light's position to the box gives the box's nearest point, or the light itself when
// it is inside. A light at (5, 0, 0) with range 3 misses a box from -1 to 1 on each axis: the
// nearest point is (1, 0, 0), at distance 4.
bool reaches(const PointLightData& light, const Bounds& b) {
    const Vec3 nearest = glm::clamp(light.position, b.min, b.max);
    return glm::distance(nearest, light.position) < light.range;
}

// Variant index: shadowed + 2 * textured + 4 * point lights.
std::string definesOf(int variant) {
    // Undoes the index made in use: 13 is 1 + 4 * 3, so it gives three point lights and SHADOWED,
    // without TEXTURED.
    std::string defines = "#define POINT_LIGHTS " + std::to_string(variant / 4) + "\n";
    if (variant & 1) defines += "#define SHADOWED\n";
    if (variant & 2) defines += "#define TEXTURED\n";
    return defines;
}

}  // namespace

// One build of the mesh program and where its uniforms are.
struct GlScenePass::Variant {
    explicit Variant(int index) : program(shaders::kMeshVert, shaders::kMeshFrag, definesOf(index)) {
        auto at = [this](const char* name) { return program.uniform(name); };
        // Filled by position, so this order must match the fields of u below. They are all GLint,
        // and a swap would compile and send values to the wrong uniforms. Names a variant doesn't
        // use come back as -1, which glUniform calls ignore.
        u = {at("uViewProjection"),   at("uUvTransform"),    at("uColor"),
             at("uTexture"),          at("uLit"),            at("uCameraPosition"),
             at("uHasSun"),           at("uSunDirection"),   at("uSunColor"),
             at("uAmbientSky"),       at("uAmbientGround"),  at("uPointLightPositionRange"),
             at("uPointLightColor"),  at("uFog"),            at("uFogColor"),
             at("uFogRange"),         at("uShadowMap"),      at("uLightViewProjection"),
             at("uShadowStrength"),   at("uShadowFade")};
        // glUniform writes to the program in use, and the values stay with that program, so the
        // texture units are set just once: 0 for the material's texture, 1 for the shadow map that
        // beginFrame binds.
        program.use();
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
    }

    GlProgram program;
    struct {
        GLint viewProjection, uvTransform, color, texture, lit, cameraPosition, hasSun, sunDirection, sunColor,
            ambientSky, ambientGround, pointLightPositionRange, pointLightColor, fog, fogColor, fogRange, shadowMap,
            lightViewProjection, shadowStrength, shadowFade;
    } u{};
    std::uint64_t passSerial = 0;  // the pass its camera and lights are set for
};

// Constructor and destructor are defined here, after Variant, because destroying the variants
// needs the complete type.
GlScenePass::GlScenePass() = default;

GlScenePass::~GlScenePass() = default;

void GlScenePass::beginFrame(GLuint shadowMap) {
    drawCalls_ = 0;
    triangles_ = 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    // Unit 0 is made active again because later texture binds and uploads go to the active unit
    // and would otherwise push out the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void GlScenePass::begin(const CameraPass& pass, const Lighting& lighting, const Mat4* lightViewProjection) {
    pass_ = &pass;
    lighting_ = &lighting;
    // Null when the pass has no shadows. tagsOf then sets kShaded on no item, which is what keeps
    // use from dereferencing it.
    lightViewProjection_ = lightViewProjection;
    // Makes the uniforms held by every variant out of date at once; each is brought up to date
    // when use next picks it.
    ++passSerial_;
    for (size_t i = 0; i < lighting.pointLights.size() && i < pointColors_.size(); ++i) {
        pointColors_[i] = linearColor(lighting.pointLights[i].color, lighting.pointLights[i].intensity);
    }
    const PixelRect& r = pass.viewport;
    glViewport(r.x, r.y, r.width, r.height);
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera with part of the
    // frame from clearing the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x, r.y, r.width, r.height);
    // A depth clear writes nothing while the depth mask is off.
    glDepthMask(GL_TRUE);
    // Clear colours are written as authored: they are already gamma-encoded.
    // The sky's is its horizon, which the sky pass leaves as it is.
    if (pass.clear == CameraClear::SolidColor || pass.clear == CameraClear::Sky) {
        const Color& c = pass.clear == CameraClear::Sky ? lighting.settings.fogColor : pass.clearColor;
        glClearColor(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::DepthOnly) {
        // Keeps the colours of earlier cameras and lets this one's meshes draw over them whatever
        // their depth was.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

GlScenePass::Variant& GlScenePass::use(bool shadowed, bool textured, int pointLights) {
    // Shadowed and textured with two lights gives 1 + 2 + 8 = 11. definesOf takes the number apart
    // again, so both must change together. The highest index is 3 + 4 * kMaxPointLights, and
    // variants_ needs room for it.
    const int index = (shadowed ? 1 : 0) + (textured ? 2 : 0) + 4 * pointLights;
    // Built when first needed: most of them never are.
    auto& slot = variants_[static_cast<size_t>(index)];
    if (!slot) slot = std::make_unique<Variant>(index);
    Variant& v = *slot;
    v.program.use();
    // Uniforms stay with their program, so the camera, fog and lights are sent once per variant
    // and pass; what differs from batch to batch is set in draw.
    if (v.passSerial == passSerial_) return v;
    v.passSerial = passSerial_;
    const CameraPass& pass = *pass_;
    const Lighting& lighting = *lighting_;
    const RenderSettings& rs = lighting.settings;
    const Mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(v.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(v.u.cameraPosition, 1, glm::value_ptr(pass.position));
    if (shadowed) {
        glUniformMatrix4fv(v.u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(*lightViewProjection_));
        glUniform1f(v.u.shadowStrength, std::clamp(rs.shadowStrength, 0.0f, 1.0f));
        // A shadowDistance of 50 sends 40 and 50 as the first two values. tagsOf cuts off at the
        // same distance, so moving the end of the fade here means moving it there too.
        glUniform3f(v.u.shadowFade, rs.shadowDistance * 0.8f, rs.shadowDistance,
                    rs.shadowDistance / static_cast<float>(GlShadowPass::kMapSize));
    }
    glUniform1i(v.u.fog, rs.fog ? 1 : 0);
    const Vec3 fog = linearColor(rs.fogColor);
    glUniform3fv(v.u.fogColor, 1, glm::value_ptr(fog));
    glUniform2f(v.u.fogRange, rs.fogStart, rs.fogEnd);
    glUniform1i(v.u.hasSun, lighting.hasSun ? 1 : 0);
    const Vec3 sunDirection = glm::normalize(lighting.sunDirection);
    const Vec3 sun = linearColor(lighting.sunColor, lighting.sunIntensity);
    glUniform3fv(v.u.sunDirection, 1, glm::value_ptr(sunDirection));
    glUniform3fv(v.u.sunColor, 1, glm::value_ptr(sun));
    const Vec3 sky = linearColor(rs.ambientSky, rs.ambientIntensity);
    const Vec3 ground = linearColor(rs.ambientGround, rs.ambientIntensity);
    glUniform3fv(v.u.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(v.u.ambientGround, 1, glm::value_ptr(ground));
    return v;
}

// A point light costs every pixel of a draw it is handed to, so each item
// gets only those that reach it, and items that differ in them are drawn
// apart. The shadow map look-up costs every pixel too: what lies wholly
// beyond the distance where shadows have faded out is drawn without it.
std::span<const std::uint32_t> GlScenePass::tagsOf(const std::vector<DrawItem>& items) {
    // The span returned looks into tags_, so it holds only until the next call.
    tags_.resize(items.size());
    const auto& lights = lighting_->pointLights;
    const float shadowReach = lighting_->settings.shadowDistance;
    for (size_t i = 0; i < items.size(); ++i) {
        std::uint32_t tag = 0;
        // Unlit items keep tag 0, so lights and shadows never split them into separate batches or
        // ask for a costlier variant.
        if (items[i].material->lit) {
            for (size_t l = 0; l < lights.size() && l < Lighting::kMaxPointLights; ++l) {
                if (reaches(lights[l], items[i].bounds)) tag |= 1u << l;
            }
            // Measured from the camera to the nearest point of the bounds, so a large object that
            // begins close by keeps its shadows even if its centre is far away.
            const Vec3 nearest = glm::clamp(pass_->position, items[i].bounds.min, items[i].bounds.max);
            if (lightViewProjection_ && glm::distance(nearest, pass_->position) < shadowReach) tag |= kShaded;
        }
        tags_[i] = tag;
    }
    return tags_;
}

void GlScenePass::drawOpaque(const std::vector<DrawItem>& items, GlResourceCache& resources) {
    // Sets its whole state afresh, since a shadow, sky or overlay pass may have run in between.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    batches_.gather(items, GlBatches::Grouping::MeshAndMaterial, tagsOf(items));
    for (const GlBatches::Batch& b : batches_.batches()) draw(b, resources);
}

void GlScenePass::drawTransparent(const std::vector<DrawItem>& items, GlResourceCache& resources) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the depth buffer but don't write to it, so one
    // doesn't hide another drawn after it.
    glDepthMask(GL_FALSE);
    // Blending depends on the order of drawing, so items aren't grouped by mesh and material here
    // as the opaque ones are.
    batches_.gather(items, GlBatches::Grouping::None, tagsOf(items));
    for (const GlBatches::Batch& b : batches_.batches()) draw(b, resources);
    // Turned on again so that depth clears and writes by whatever draws next take effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The first item's mesh and material stand for the whole batch, and its tag decides lights and
// shadows.
void GlScenePass::draw(const GlBatches::Batch& batch, GlResourceCache& resources) {
    const Material& m = *batch.first->material;
    const GlMesh& gpu = resources.mesh(*batch.first->mesh);
    // Leaves before use, so an empty mesh neither builds a variant nor counts as a draw call.
    if (gpu.indexCount == 0) return;
    std::array<Vec4, Lighting::kMaxPointLights> positionRange;
    std::array<Vec3, Lighting::kMaxPointLights> colors;
    int points = 0;
    const auto& lights = lighting_->pointLights;
    for (size_t i = 0; i < lights.size() && i < Lighting::kMaxPointLights; ++i) {
        // Packs the tagged lights to the front of the arrays: bits 0 and 3 put lights 0 and 3 in
        // slots 0 and 1, and points becomes 2, the count the variant is built for.
        if (batch.tag & (1u << i)) {
            // The fourth component is the inverse range: 0.25 for a range of 4. The floor of 0.001
            // caps it at 1000 and avoids dividing by zero.
            positionRange[static_cast<size_t>(points)] = Vec4(lights[i].position, 1.0f / std::max(lights[i].range, 1e-3f));
            colors[static_cast<size_t>(points)] = pointColors_[i];
            ++points;
        }
    }
    // Must come before the uniforms below, which go to the program in use.
    Variant& v = use((batch.tag & kShaded) != 0, !m.texture.empty(), points);
    // A mirrored object turns its triangles' winding around.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    glUniform4f(v.u.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    // Only red, green and blue are made linear; alpha is passed on as authored.
    const Vec3 c = linearColor(m.color);
    glUniform4f(v.u.color, c.r, c.g, c.b, m.color.a);
    glUniform1i(v.u.lit, m.lit ? 1 : 0);
    if (points > 0) {
        glUniform4fv(v.u.pointLightPositionRange, points, glm::value_ptr(positionRange[0]));
        glUniform3fv(v.u.pointLightColor, points, glm::value_ptr(colors[0]));
    }
    // resources.texture may upload and so bind textures itself, but as an argument it runs before
    // this bind, which therefore has the last word.
    if (!m.texture.empty()) glBindTexture(GL_TEXTURE_2D, resources.texture(m.texture));
    glBindVertexArray(gpu.vao);
    batches_.bind(batch);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
    ++drawCalls_;
    // A mesh of 36 indices drawn 10 times counts 12 * 10 = 120 triangles; the cast widens before
    // multiplying, so large batches don't overflow an int.
    triangles_ += static_cast<long long>(gpu.indexCount / 3) * batch.count;
}

}  // namespace engine
