/*
 * Keeps GL copies of meshes and textures in step with their originals by comparing revision
 * numbers, and frees copies that have gone unused. A frame runs beginFrame, then mesh and texture
 * as draws ask for them, then evictUnused. They share frame_ as a clock: beginFrame advances it,
 * look-ups stamp their entry with it, and evictUnused measures age against it.
 */
#include "engine/render/gl_resource_cache.h"

#include <cstddef>
#include <cstring>

#include <glm/gtc/packing.hpp>

#include "engine/core/log.h"
#include "engine/render/linear_color.h"

namespace engine {
namespace {

// Counted in beginFrame calls. An entry last used in frame 100 is kept through frame 400, where
// the age is 300, and deleted in frame 401.
constexpr std::uint64_t kEvictAfterFrames = 300;

}  // namespace

GlResourceCache::GlResourceCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResourceCache::~GlResourceCache() {
    for (auto& [id, gpu] : meshes_) release(gpu);
    for (auto& [name, gpu] : textures_) glDeleteTextures(1, &gpu.id);
    glDeleteTextures(1, &white_);
}

// Keeps only a pointer: texture, textureRevision and evictUnused all read the library through it
// later in the frame.
void GlResourceCache::beginFrame(const TextureLibrary& library) {
    ++frame_;
    library_ = &library;
}

const GlMesh& GlResourceCache::mesh(const Mesh& mesh) {
    // A new id gets an entry with vao 0, which forces the first upload. The reference handed out
    // survives later insertions, since unordered_map doesn't move its elements, but not the
    // entry's eviction.
    GlMesh& gpu = meshes_[mesh.id()];
    gpu.lastUsed = frame_;
    if (gpu.vao == 0 || gpu.revision != mesh.revision()) upload(mesh, gpu);
    return gpu;
}

void GlResourceCache::upload(const Mesh& mesh, GlMesh& gpu) {
    const bool fresh = gpu.vao == 0;
    if (fresh) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    vertices_.clear();
    vertices_.reserve(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // positions alone sets the number of vertices; shorter normals, colours or uvs are filled
        // up with straight up, a default Color and (0, 0).
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : math::kUp;
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
        const Vec3 linear = linearColor(c);  // once here rather than at every corner of every frame
        vertices_.push_back({mesh.positions[i], glm::packSnorm3x10_1x2(Vec4(glm::clamp(n, -1.0f, 1.0f), 0)),
                             i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0), glm::packHalf4x16(Vec4(linear, c.a))});
    }
    // A second upload shows that the mesh changes, so the usage hint turns dynamic from then on.
    const GLenum usage = fresh ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    // Has to come before the element buffer is bound, or that binding would go into whichever
    // vertex array was bound before.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
                 usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), usage);
    // Once is enough: the attributes refer to the buffer by name, and glBufferData replaces its
    // storage without changing the name.
    if (fresh) {
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
        // The packed normal is read back as a normalized fraction: an axis of 1.0 is stored as 511
        // and reaches the shader as 1.0 again.
        glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, at(offsetof(GpuVertex, normal)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
        glVertexAttribPointer(3, 4, GL_HALF_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, color)));
    }
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.revision = mesh.revision();
}

GLuint GlResourceCache::texture(const std::string& name) {
    if (name.empty()) return white_;
    const TextureLibrary::Entry* entry = library_ ? library_->find(name) : nullptr;
    if (!entry) {
        // insert tells whether the name is new to the set, so a missing texture is logged once
        // rather than on every draw.
        if (reportedMissing_.insert(name).second) logWarning("No texture named '{}': drawing plain colour", name);
        return white_;
    }
    GlTexture& gpu = textures_[name];
    gpu.lastUsed = frame_;
    // The id is checked as well because a fresh entry's revision is 0, which alone could pass for
    // a match.
    if (gpu.id && gpu.revision == entry->revision) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    upload(entry->texture, gpu.id);
    gpu.revision = entry->revision;
    return gpu.id;
}

// Neither uploads nor stamps the entry as used, so a caller that only compares revisions must also
// call texture to keep it from eviction.
std::uint64_t GlResourceCache::textureRevision(const std::string& name) const {
    const TextureLibrary::Entry* entry = library_ && !name.empty() ? library_->find(name) : nullptr;
    return entry ? entry->revision : 0;
}

void GlResourceCache::upload(const Texture& texture, GLuint id) {
    const Image& image = texture.image;
    // GL's first row is v = 0, the bottom of the picture.
    std::vector<std::uint8_t> flipped(image.rgba.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // With a height of 3, rows 0, 1 and 2 are copied from rows 2, 1 and 0.
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &image.rgba[static_cast<size_t>(image.height - 1 - y) * row], row);
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With an sRGB format the GPU turns colour into linear light when sampling and leaves alpha as
    // it is, matching the linear vertex colours.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    // Has to follow each upload of level 0, or the smaller levels would still show the previous
    // picture.
    if (texture.smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlResourceCache::evictUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // lastUsed is never ahead of frame_, so the unsigned subtraction can't wrap around.
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
            release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture whose name has left the library goes at once, whatever its age. Meshes have no
        // such list and leave by age alone.
        const bool gone = !library_ || !library_->has(it->first);
        if (gone || frame_ - it->second.lastUsed > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Leaves the old names in the struct, so the entry must be dropped afterwards, as evictUnused
// does.
void GlResourceCache::release(GlMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
}

}  // namespace engine
