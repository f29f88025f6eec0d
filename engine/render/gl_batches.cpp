/*
 * Turns a list of draw items into instanced draws. gather() sorts item indices by a grouping key,
 * makes each run of equal keys a batch and uploads the models in that sorted order, so a batch is
 * one unbroken stretch of the buffer. bind() then aims the model attribute at that stretch before
 * the batch is drawn. Batches point into the caller's item vector, which must stay alive and
 * unchanged while they are in use.
 */
#include "engine/render/gl_batches.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace engine {
namespace {

constexpr GLuint kModelLocation = 4;

}  // namespace

GlBatches::GlBatches() { glGenBuffers(1, &buffer_); }

GlBatches::~GlBatches() { glDeleteBuffers(1, &buffer_); }

void GlBatches::gather(const std::vector<DrawItem>& items, Grouping grouping, std::span<const std::uint32_t> tags) {
    const size_t n = items.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    mirrored_.resize(n);
    // A negative determinant means the model flips handedness: scale (-1, 1, 1) does, (-1, -1, 1)
    // doesn't.
    for (size_t i = 0; i < n; ++i) mirrored_[i] = glm::determinant(glm::mat3(items[i].model)) < 0;
    const auto tag = [&](std::uint32_t i) { return tags.empty() ? 0u : tags[i]; };
    // Equal keys side by side, each run in list order.
    using Key = std::tuple<const void*, const void*, bool, std::uint32_t, std::uint32_t>;
    // Without grouping the item's own index is in the key, so no two keys are equal and each item
    // becomes a batch of one.
    const auto key = [&](std::uint32_t i) {
        const DrawItem& d = items[i];
        switch (grouping) {
            case Grouping::None:
                return Key(nullptr, nullptr, false, 0, i);
            case Grouping::Mesh:
                return Key(d.mesh, nullptr, false, 0, 0);
            case Grouping::MeshAndMaterial:
                break;
        }
        return Key(d.mesh, d.material, mirrored_[i], tag(i), 0);
    };
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a < b;
    });

    models_.resize(n);
    batches_.clear();
    for (size_t start = 0; start < n;) {
        size_t end = start + 1;
        while (end < n && key(order_[end]) == key(order_[start])) ++end;
        const DrawItem& first = items[order_[start]];
        // The offset counts models in sorted order: a run starting at index 2 begins at byte 128,
        // with 64 bytes to a matrix.
        batches_.push_back({&first, static_cast<GLsizei>(end - start), static_cast<GLintptr>(start * sizeof(Mat4)),
                            mirrored_[order_[start]], tag(order_[start])});
        for (size_t i = start; i < end; ++i) models_[i] = items[order_[i]].model;
        start = end;
    }
    // Each batch where its first item was: the items are in one array.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return a.first < b.first; });

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Mat4)), models_.data(), GL_STREAM_DRAW);
}

void GlBatches::bind(const Batch& batch) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A matrix attribute takes four locations, one per column, and a divisor of 1 moves it on per
    // instance instead of per vertex. This is stored in the bound vertex array, so it must be
    // redone for every batch.
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = kModelLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(batch.offset + column * sizeof(Vec4)));
    }
}

}  // namespace engine
