#include "engine/render/gl_render_backend.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = vec4(pow(aColor.rgb, vec3(2.2)), aColor.a);  // to linear once per corner, not per pixel
    gl_Position = uViewProjection * world;
}
)";

// Colours arrive gamma-encoded (vertex colours) or already linear (uniforms,
// sRGB textures); light is summed in linear space and encoded on the way out.
constexpr const char* kFragmentShader = R"(#version 330 core
const int kMaxPointLights = 8;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform vec3 uCameraPosition;
uniform bool uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointLightCount;
uniform vec4 uPointLightPositionRange[kMaxPointLights];
uniform vec3 uPointLightColor[kMaxPointLights];
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProjection;
uniform float uShadowStrength;
uniform vec3 uShadowFade;  // fade from distance x to y; z: the map's texel in metres

out vec4 fragColor;

// How much of the sun reaches this point: four filtered look-ups round it
// in the shadow map (each one blends 2 x 2 texels), from a little off the
// surface so that it doesn't shade itself.
float sunlight(vec3 n) {
    float distance = length(vWorldPosition - uCameraPosition);
    float fade = clamp((distance - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 1e-4), 0.0, 1.0);
    if (fade >= 1.0) return 1.0;
    vec4 p = uLightViewProjection * vec4(vWorldPosition + n * uShadowFade.z * 1.5, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i & 1), float(i >> 1)) * 2.0 - 1.0;
        lit += texture(uShadowMap, vec3(c.xy + offset * texel, c.z - 0.0015));
    }
    return mix(mix(1.0, lit * 0.25, uShadowStrength), 1.0, fade);
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv) * vColor;
    vec3 color = base.rgb;
    if (uLit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        if (uHasSun) {
            // Slightly wrapped diffuse: faces turned a little away stay soft, not black.
            float facing = dot(n, -uSunDirection);
            float direct = clamp((facing + 0.2) / 1.2, 0.0, 1.0);
            if (uShadows && direct > 0.0) direct *= sunlight(n);
            light += uSunColor * direct;
        }
        for (int i = 0; i < uPointLightCount; ++i) {
            vec3 toLight = uPointLightPositionRange[i].xyz - vWorldPosition;
            float distance = length(toLight);
            float falloff = clamp(1.0 - distance / uPointLightPositionRange[i].w, 0.0, 1.0);
            float facing = max(dot(n, toLight / max(distance, 1e-4)), 0.0);
            light += uPointLightColor[i] * falloff * falloff * facing;
        }
        color *= light;
    }
    if (uFog) {
        float distance = length(vWorldPosition - uCameraPosition);
        float amount = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(color, uFogColor, amount);
    }
    fragColor = vec4(pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2)), base.a);
}
)";

// One triangle over the whole viewport; each pixel looks up its view direction.
// It lies on the far plane, so it is drawn after everything opaque and only
// shades the pixels that nothing covers.
constexpr const char* kSkyVertexShader = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

constexpr const char* kSkyFragmentShader = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float up = clamp(normalize(vDirection).y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, sqrt(up));
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// The UI: flat, blended in gamma space as it was authored. Textures are
// stored sRGB, so their samples come back linear and are encoded again.
constexpr const char* kOverlayVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kOverlayFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = vColor * vec4(pow(t.rgb, vec3(1.0 / 2.2)), t.a);
}
)";

constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

constexpr const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

constexpr int kShadowMapSize = 2048;

constexpr std::uint64_t kEvictAfterFrames = 300;
constexpr int kFloatsPerVertex = 12;

Vec3 linear(const Color& c, float scale = 1.0f) {
    return Vec3{std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)} * scale;
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader doesn't compile: ") + info);
    }
    return shader;
}

GLuint link(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program doesn't link: ") + info);
    }
    return program;
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastUsed = 0;
};

}  // namespace

struct GlRenderBackend::State {
    int samples = 0;
    GLuint program = 0;
    GLuint skyProgram = 0;
    GLint skyInverseViewProjection = -1, skyZenith = -1, skyHorizon = -1;
    GLuint emptyVao = 0;
    GLuint overlayProgram = 0, overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
    GLuint shadowProgram = 0, shadowFbo = 0, shadowMap = 0;
    GLint shadowModel = -1, shadowLightViewProjection = -1;
    GLint overlayScreen = -1, overlayTexture = -1;
    struct {
        GLint model, normalMatrix, viewProjection, uvTransform, color, texture, lit, cameraPosition, hasSun,
            sunDirection, sunColor, ambientSky, ambientGround, pointLightCount, pointLightPositionRange,
            pointLightColor, fog, fogColor, fogRange, shadows, shadowMap, lightViewProjection, shadowStrength,
            shadowFade;
    } u{};

    // Frames are drawn into `scene` (multisampled) and resolved into `resolved`.
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint resolvedFbo = 0, resolvedColor = 0;
    int width = 0, height = 0;
    bool frameDrawn = false;

    GLuint whiteTexture = 0;
    const TextureLibrary* textures = nullptr;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::string, GpuTexture> gpuTextures;
    std::set<std::string> reportedMissing;
    std::uint64_t frame = 0;

    void resize(int w, int h) {
        if (w == width && h == height) return;
        width = w;
        height = h;
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("the off-screen framebuffer is incomplete");
        }
        frameDrawn = false;
    }

    const GpuMesh& upload(const Mesh& mesh) {
        GpuMesh& gpu = meshes[mesh.id()];
        gpu.lastUsed = frame;
        if (gpu.vao && gpu.revision == mesh.revision()) return gpu;
        const bool fresh = gpu.vao == 0;
        if (fresh) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ebo);
        }
        std::vector<float> vertices;
        vertices.reserve(mesh.positions.size() * kFloatsPerVertex);
        for (size_t i = 0; i < mesh.positions.size(); ++i) {
            const Vec3 p = mesh.positions[i];
            const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
            const Vec2 t = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
            const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        const GLenum usage = fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), usage);
        if (fresh) {
            const GLsizei stride = kFloatsPerVertex * sizeof(float);
            const int sizes[] = {3, 3, 2, 4};
            size_t offset = 0;
            for (GLuint a = 0; a < 4; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(offset * sizeof(float)));
                offset += static_cast<size_t>(sizes[a]);
            }
        }
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        gpu.revision = mesh.revision();
        return gpu;
    }

    GLuint texture(const std::string& name) {
        if (name.empty()) return whiteTexture;
        const TextureLibrary::Entry* entry = textures ? textures->find(name) : nullptr;
        if (!entry) {
            if (reportedMissing.insert(name).second) log("No texture named '{}': drawing plain colour", name);
            return whiteTexture;
        }
        GpuTexture& gpu = gpuTextures[name];
        gpu.lastUsed = frame;
        if (gpu.id && gpu.revision == entry->revision) return gpu.id;
        if (!gpu.id) glGenTextures(1, &gpu.id);
        const Image& image = entry->texture.image;
        // GL's first row is v = 0, the bottom of the picture.
        std::vector<std::uint8_t> flipped(image.rgba.size());
        const size_t row = static_cast<size_t>(image.width) * 4;
        for (int y = 0; y < image.height; ++y) {
            std::memcpy(&flipped[static_cast<size_t>(y) * row],
                        &image.rgba[static_cast<size_t>(image.height - 1 - y) * row], row);
        }
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        const bool smooth = entry->texture.smooth;
        if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = entry->texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.revision = entry->revision;
        return gpu.id;
    }

    void evictUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ebo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = gpuTextures.begin(); it != gpuTextures.end();) {
            const bool gone = !textures || !textures->has(it->first);
            if (gone || frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteTextures(1, &it->second.id);
                it = gpuTextures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void drawSky(const Mat4& viewProjection, const RenderSettings& settings) {
        glUseProgram(skyProgram);
        const Mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(skyInverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        const Vec3 zenith = linear(settings.skyColor);
        const Vec3 horizon = linear(settings.fogColor);
        glUniform3fv(skyZenith, 1, glm::value_ptr(zenith));
        glUniform3fv(skyHorizon, 1, glm::value_ptr(horizon));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glUseProgram(program);
    }

    // Renders the casters' depth as the sun sees them, over a square round
    // the part of the view within the shadow distance, and gives back the
    // matrix that finds a world point in the map. The square moves in whole
    // texels so that shadow edges don't crawl as the camera moves.
    Mat4 drawShadowMap(const CameraPass& pass, const Lighting& lighting) {
        const float radius = lighting.settings.shadowDistance * 0.5f;
        const Vec3 sun = glm::normalize(lighting.sunDirection);
        const Vec3 centre = pass.position + glm::normalize(pass.forward) * radius;
        const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const float reach = radius + 200.0f;  // tall things up-sun still cast
        Mat4 view = glm::lookAt(centre - sun * reach, centre, up);
        const float texel = 2 * radius / static_cast<float>(kShadowMapSize);
        const Vec4 origin = view * Vec4(centre, 1);
        const Vec2 snap = Vec2(std::round(origin.x / texel), std::round(origin.y / texel)) * texel - Vec2(origin);
        view = glm::translate(Mat4(1.0f), Vec3(snap, 0)) * view;
        const Mat4 viewProjection = glm::ortho(-radius, radius, -radius, radius, 0.1f, reach + radius * 2) * view;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        for (const DrawItem& item : pass.casters) {
            const GpuMesh& gpu = upload(*item.mesh);
            if (gpu.indexCount == 0) continue;
            glUniformMatrix4fv(shadowModel, 1, GL_FALSE, glm::value_ptr(item.model));
            glBindVertexArray(gpu.vao);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(0, 0, width, height);
        glUseProgram(program);
        return viewProjection;
    }

    void draw(const DrawItem& item) {
        const Material& m = *item.material;
        const GpuMesh& gpu = upload(*item.mesh);
        if (gpu.indexCount == 0) return;
        const glm::mat3 linearPart(item.model);
        // A mirrored object turns its triangles' winding around.
        glFrontFace(glm::determinant(linearPart) < 0 ? GL_CCW : GL_CW);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linearPart));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(u.uvTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
        const Vec3 c = linear(m.color);
        glUniform4f(u.color, c.r, c.g, c.b, m.color.a);
        glUniform1i(u.lit, m.lit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, texture(m.texture));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
};

GlRenderBackend::GlRenderBackend(Options options) : state_(std::make_unique<State>()) {
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // GLEW can't tell a GLX from an EGL context; either works once GL answers.
    if (status != GLEW_OK && glGetString(GL_VERSION) == nullptr) {
        throw std::runtime_error(std::string("OpenGL isn't available: ") +
                                 reinterpret_cast<const char*>(glewGetErrorString(status)));
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    State& s = *state_;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    s.samples = std::clamp(options.samples > 1 ? options.samples : 0, 0, static_cast<int>(maxSamples));

    s.program = link(kVertexShader, kFragmentShader);
    auto at = [&](const char* name) { return glGetUniformLocation(s.program, name); };
    s.u = {at("uModel"),          at("uNormalMatrix"),   at("uViewProjection"),
           at("uUvTransform"),    at("uColor"),          at("uTexture"),
           at("uLit"),            at("uCameraPosition"), at("uHasSun"),
           at("uSunDirection"),   at("uSunColor"),       at("uAmbientSky"),
           at("uAmbientGround"),  at("uPointLightCount"), at("uPointLightPositionRange"),
           at("uPointLightColor"), at("uFog"),           at("uFogColor"),
           at("uFogRange"),       at("uShadows"),        at("uShadowMap"),
           at("uLightViewProjection"), at("uShadowStrength"), at("uShadowFade")};

    s.skyProgram = link(kSkyVertexShader, kSkyFragmentShader);
    s.skyInverseViewProjection = glGetUniformLocation(s.skyProgram, "uInverseViewProjection");
    s.skyZenith = glGetUniformLocation(s.skyProgram, "uZenith");
    s.skyHorizon = glGetUniformLocation(s.skyProgram, "uHorizon");
    glGenVertexArrays(1, &s.emptyVao);

    s.overlayProgram = link(kOverlayVertexShader, kOverlayFragmentShader);
    s.overlayScreen = glGetUniformLocation(s.overlayProgram, "uScreen");
    s.overlayTexture = glGetUniformLocation(s.overlayProgram, "uTexture");
    glGenVertexArrays(1, &s.overlayVao);
    glGenBuffers(1, &s.overlayVbo);
    glGenBuffers(1, &s.overlayEbo);
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.overlayEbo);
    static_assert(sizeof(OverlayVertex) == 8 * sizeof(float));
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);

    s.shadowProgram = link(kShadowVertexShader, kShadowFragmentShader);
    s.shadowModel = glGetUniformLocation(s.shadowProgram, "uModel");
    s.shadowLightViewProjection = glGetUniformLocation(s.shadowProgram, "uLightViewProjection");
    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map's framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenFramebuffers(1, &s.sceneFbo);
    glGenFramebuffers(1, &s.resolvedFbo);
    glGenRenderbuffers(1, &s.sceneColor);
    glGenRenderbuffers(1, &s.sceneDepth);
    glGenRenderbuffers(1, &s.resolvedColor);
    // A renderbuffer name becomes an object when first bound; only then can it be attached.
    for (GLuint rb : {s.sceneColor, s.sceneDepth, s.resolvedColor}) glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.sceneColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.sceneDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, s.resolvedFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.resolvedColor);
    s.resize(1, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    log("Rendering with OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)), rendererName());
}

GlRenderBackend::~GlRenderBackend() {
    State& s = *state_;
    for (auto& [id, m] : s.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [name, t] : s.gpuTextures) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &s.whiteTexture);
    glDeleteRenderbuffers(1, &s.sceneColor);
    glDeleteRenderbuffers(1, &s.sceneDepth);
    glDeleteRenderbuffers(1, &s.resolvedColor);
    glDeleteFramebuffers(1, &s.sceneFbo);
    glDeleteFramebuffers(1, &s.resolvedFbo);
    glDeleteProgram(s.program);
    glDeleteProgram(s.skyProgram);
    glDeleteVertexArrays(1, &s.emptyVao);
    glDeleteProgram(s.shadowProgram);
    glDeleteTextures(1, &s.shadowMap);
    glDeleteFramebuffers(1, &s.shadowFbo);
    glDeleteProgram(s.overlayProgram);
    glDeleteVertexArrays(1, &s.overlayVao);
    glDeleteBuffers(1, &s.overlayVbo);
    glDeleteBuffers(1, &s.overlayEbo);
}

std::string GlRenderBackend::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void GlRenderBackend::beginFrame(int width, int height, const TextureLibrary& textures) {
    State& s = *state_;
    ++s.frame;
    s.textures = &textures;
    s.resize(std::max(1, width), std::max(1, height));
    glBindFramebuffer(GL_FRAMEBUFFER, s.sceneFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.width, s.height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(s.program);
    glUniform1i(s.u.texture, 0);
    glUniform1i(s.u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderBackend::drawPass(const CameraPass& pass, const Lighting& lighting) {
    State& s = *state_;
    const RenderSettings& rs = lighting.settings;
    const bool shadows = pass.shadows && lighting.hasSun && !pass.casters.empty();
    Mat4 lightViewProjection(1.0f);
    if (shadows) lightViewProjection = s.drawShadowMap(pass, lighting);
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

    const Mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(s.u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(s.u.cameraPosition, 1, glm::value_ptr(pass.position));
    glUniform1i(s.u.shadows, shadows ? 1 : 0);
    glUniformMatrix4fv(s.u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform1f(s.u.shadowStrength, std::clamp(rs.shadowStrength, 0.0f, 1.0f));
    glUniform3f(s.u.shadowFade, rs.shadowDistance * 0.8f, rs.shadowDistance,
                rs.shadowDistance / static_cast<float>(kShadowMapSize));
    glUniform1i(s.u.hasSun, lighting.hasSun ? 1 : 0);
    const Vec3 sunDirection = glm::normalize(lighting.sunDirection);
    const Vec3 sun = linear(lighting.sunColor, lighting.sunIntensity);
    glUniform3fv(s.u.sunDirection, 1, glm::value_ptr(sunDirection));
    glUniform3fv(s.u.sunColor, 1, glm::value_ptr(sun));
    const Vec3 sky = linear(rs.ambientSky, rs.ambientIntensity);
    const Vec3 ground = linear(rs.ambientGround, rs.ambientIntensity);
    glUniform3fv(s.u.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(s.u.ambientGround, 1, glm::value_ptr(ground));
    const int points = std::min(static_cast<int>(lighting.pointLights.size()), Lighting::kMaxPointLights);
    std::vector<Vec4> positionRange;
    std::vector<Vec3> colors;
    for (int i = 0; i < points; ++i) {
        const PointLightData& p = lighting.pointLights[static_cast<size_t>(i)];
        positionRange.emplace_back(p.position, std::max(p.range, 1e-3f));
        colors.push_back(linear(p.color, p.intensity));
    }
    glUniform1i(s.u.pointLightCount, points);
    if (points > 0) {
        glUniform4fv(s.u.pointLightPositionRange, points, glm::value_ptr(positionRange[0]));
        glUniform3fv(s.u.pointLightColor, points, glm::value_ptr(colors[0]));
    }
    glUniform1i(s.u.fog, rs.fog ? 1 : 0);
    const Vec3 fog = linear(rs.fogColor);
    glUniform3fv(s.u.fogColor, 1, glm::value_ptr(fog));
    glUniform2f(s.u.fogRange, rs.fogStart, rs.fogEnd);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    for (const DrawItem& item : pass.opaque) s.draw(item);
    // The sky after the opaque things, behind them all, so it is only shaded where it shows.
    if (pass.clear == CameraClear::Sky) {
        s.drawSky(viewProjection, lighting.settings);
        glEnable(GL_CULL_FACE);
    }

    // Blended things are seen from both sides and don't hide what lies behind them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : pass.transparent) s.draw(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderBackend::drawOverlay(const Overlay& overlay) {
    State& s = *state_;
    if (overlay.empty()) return;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.overlayProgram);
    glUniform2f(s.overlayScreen, static_cast<float>(s.width), static_cast<float>(s.height));
    glUniform1i(s.overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(OverlayVertex)),
                 overlay.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices().size() * sizeof(std::uint32_t)),
                 overlay.indices().data(), GL_STREAM_DRAW);
    for (const Overlay::Batch& batch : overlay.batches()) {
        glBindTexture(GL_TEXTURE_2D, s.texture(batch.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glUseProgram(s.program);
}

void GlRenderBackend::endFrame() {
    State& s = *state_;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolvedFbo);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolvedFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.frameDrawn = true;
    s.evictUnused();
}

Image GlRenderBackend::readPixels() {
    State& s = *state_;
    if (!s.frameDrawn) return {};
    Image image(s.width, s.height);
    std::vector<std::uint8_t> raw(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolvedFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(s.width) * 4;
    for (int y = 0; y < s.height; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(s.height - 1 - y) * row], row);
    }
    // The picture is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
