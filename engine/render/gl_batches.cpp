#include "engine/render/gl_batches.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace engine {
namespace {

constexpr GLuint kModelLocation = 4;

Bounds merged(const Bounds& a, const Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

GlBatches::GlBatches() { glGenBuffers(1, &buffer_); }

GlBatches::~GlBatches() { glDeleteBuffers(1, &buffer_); }

void GlBatches::gather(const std::vector<DrawItem>& items, Grouping grouping) {
    const size_t n = items.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    mirrored_.resize(n);
    for (size_t i = 0; i < n; ++i) mirrored_[i] = glm::determinant(glm::mat3(items[i].model)) < 0;
    // Equal keys side by side, each run in list order.
    const auto key = [&](std::uint32_t i) {
        const DrawItem& d = items[i];
        switch (grouping) {
            case Grouping::None:
                return std::tuple<const void*, const void*, bool, std::uint32_t>(nullptr, nullptr, false, i);
            case Grouping::Mesh:
                return std::tuple<const void*, const void*, bool, std::uint32_t>(d.mesh, nullptr, false, 0);
            case Grouping::MeshAndMaterial:
                break;
        }
        return std::tuple<const void*, const void*, bool, std::uint32_t>(d.mesh, d.material, mirrored_[i], 0);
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
        Batch batch{&first, static_cast<GLsizei>(end - start), static_cast<GLintptr>(start * sizeof(Mat4)),
                    mirrored_[order_[start]], first.bounds};
        for (size_t i = start; i < end; ++i) {
            const DrawItem& item = items[order_[i]];
            models_[i] = item.model;
            batch.bounds = merged(batch.bounds, item.bounds);
        }
        batches_.push_back(batch);
        start = end;
    }
    // Each batch where its first item was: the items are in one array.
    std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return a.first < b.first; });

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Mat4)), models_.data(), GL_STREAM_DRAW);
}

void GlBatches::bind(const Batch& batch) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint column = 0; column < 4; ++column) {
        const GLuint location = kModelLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<const void*>(batch.offset + column * sizeof(Vec4)));
    }
}

}  // namespace engine
