#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// A list of draw items as instanced draws. Items that share a mesh (and,
// when the grouping says so, a material, a handedness and a tag of the
// caller's, such as the lights that reach them) become one draw,
// placed in the list where the first of them was; every item's model goes
// into one instance buffer, which feeds the per-instance model attribute
// (locations 4 to 7) of the programs.
class GlBatches {
public:
    enum class Grouping {
        None,             // a draw per item, in order
        Mesh,             // depth only: the material doesn't matter
        MeshAndMaterial,  // also the handedness, which decides the front faces, and the tag
    };
    struct Batch {
        const DrawItem* first;  // the mesh and the material of them all
        GLsizei count;
        GLintptr offset;  // of the first model in the instance buffer, bytes
        bool mirrored;
        std::uint32_t tag;
    };

    GlBatches();
    ~GlBatches();
    GlBatches(const GlBatches&) = delete;
    GlBatches& operator=(const GlBatches&) = delete;

    // Replaces the batches and the instance buffer's contents. `tags`, one an
    // item or none (all 0), keeps items of different tags apart.
    void gather(const std::vector<DrawItem>& items, Grouping grouping, std::span<const std::uint32_t> tags = {});
    const std::vector<Batch>& batches() const { return batches_; }
    // Points the bound vertex array's model attribute at the batch's models.
    void bind(const Batch& batch) const;

private:
    GLuint buffer_ = 0;
    std::vector<std::uint32_t> order_;
    std::vector<bool> mirrored_;
    std::vector<Mat4> models_;
    std::vector<Batch> batches_;
};

}  // namespace engine
