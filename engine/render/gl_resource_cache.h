#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture_library.h"

namespace engine {

// A mesh in GPU buffers. Its vertex array feeds the attribute locations the
// programs use: 0 position, 1 normal, 2 uv, 3 colour.
struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
    std::uint64_t lastUsed = 0;
};

// The GPU's copies of meshes (by id) and of the library's textures (by name):
// uploaded when first drawn and again once they change, deleted when they go
// unused for a while or leave the library.
class GlResourceCache {
public:
    GlResourceCache();
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    // The library must last until the next beginFrame.
    void beginFrame(const TextureLibrary& library);
    const GlMesh& mesh(const Mesh& mesh);
    // A plain white texture for "" and for names the library doesn't have.
    GLuint texture(const std::string& name);
    // The library's revision of that texture, 0 when it has none by that name.
    std::uint64_t textureRevision(const std::string& name) const;
    void evictUnused();

private:
    struct GlTexture {
        GLuint id = 0;
        std::uint64_t revision = 0;
        std::uint64_t lastUsed = 0;
    };

    void upload(const Mesh& mesh, GlMesh& gpu);
    static void upload(const Texture& texture, GLuint id);
    static void release(GlMesh& gpu);

    GLuint white_ = 0;
    const TextureLibrary* library_ = nullptr;
    std::unordered_map<std::uint64_t, GlMesh> meshes_;
    std::unordered_map<std::string, GlTexture> textures_;
    std::set<std::string> reportedMissing_;
    // A corner as the GPU keeps it, a third smaller than in floats (on a
    // software renderer GPU buffers are in RAM too): the normal in 10 bits an
    // axis, the linear colour in half floats.
    struct GpuVertex {
        Vec3 position;
        std::uint32_t normal;
        Vec2 uv;
        std::uint64_t color;
    };
    static_assert(sizeof(GpuVertex) == 32);
    std::vector<GpuVertex> vertices_;  // kept between uploads: meshes that change every frame reuse it
    std::uint64_t frame_ = 0;
};

}  // namespace engine
