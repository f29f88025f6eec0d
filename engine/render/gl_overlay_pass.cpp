/*
 * Draws the UI's triangles into an RGBA texture and remembers what went into it, so that a later
 * call with equal input makes no draw call. draw first has shows compare the overlay with the
 * remembered copy; when they differ, keep replaces the copy and the layer is cleared and filled
 * from one vertex and one index buffer. The caller takes the result from layer() and blends it
 * over the frame. A GL context must be current from construction to destruction.
 */
#include "engine/render/gl_overlay_pass.h"

#include <cstddef>

#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {

GlOverlayPass::GlOverlayPass() : program_(shaders::kOverlayVert, shaders::kOverlayFrag) {
    screen_ = program_.uniform("uScreen");
    texture_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding is recorded in the vertex array bound at the time. draw relies on
    // this: it binds only vao_ and then fills ebo_ through GL_ELEMENT_ARRAY_BUFFER.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // Two floats of position, two of uv and four of colour make 8, or 32 bytes. A new member or
    // padding stops the build here until the attributes below are brought in line.
    static_assert(sizeof(OverlayVertex) == 8 * sizeof(float));
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    glGenTextures(1, &layer_);
    glBindTexture(GL_TEXTURE_2D, layer_);
    // The layer has no mipmaps, and GL's default minifying filter needs them: with it the texture
    // would be incomplete and not sample as drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
}

GlOverlayPass::~GlOverlayPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &layer_);
}

// Compares by value, the cheap checks first. Batches hold only texture names, so a picture changed
// under the same name shows up in its revision alone.
bool GlOverlayPass::shows(const Overlay& overlay, int width, int height, const GlResourceCache& resources) const {
    if (!drawn_ || width != drawnWidth_ || height != drawnHeight_) return false;
    if (overlay.vertices() != drawnVertices_ || overlay.indices() != drawnIndices_ ||
        overlay.batches() != drawnBatches_) {
        return false;
    }
    // drawnRevisions_ runs parallel to drawnBatches_: keep pushes one revision per batch, in the
    // same order.
    for (size_t i = 0; i < drawnBatches_.size(); ++i) {
        if (resources.textureRevision(drawnBatches_[i].texture) != drawnRevisions_[i]) return false;
    }
    return true;
}

// Marks the layer as drawn before draw has filled it, so nothing between this call and the end of
// draw may return early.
void GlOverlayPass::keep(const Overlay& overlay, int width, int height, const GlResourceCache& resources) {
    drawn_ = true;
    drawnWidth_ = width;
    drawnHeight_ = height;
    drawnVertices_ = overlay.vertices();
    drawnIndices_ = overlay.indices();
    drawnBatches_ = overlay.batches();
    drawnRevisions_.clear();
    for (const Overlay::Batch& b : drawnBatches_) drawnRevisions_.push_back(resources.textureRevision(b.texture));
}

int GlOverlayPass::draw(const Overlay& overlay, int width, int height, GlResourceCache& resources) {
    if (shows(overlay, width, height, resources)) {
        // Keeps its textures from being evicted as unused.
        for (const Overlay::Batch& batch : drawnBatches_) resources.texture(batch.texture);
        // The framebuffer binding is untouched on this path, whereas a full redraw ends with the
        // window's framebuffer bound.
        return 0;
    }
    keep(overlay, width, height, resources);
    if (width != layerWidth_ || height != layerHeight_) {
        layerWidth_ = width;
        layerHeight_ = height;
        glBindTexture(GL_TEXTURE_2D, layer_);
        // The null pointer allocates storage with undefined contents; the clear below is what
        // gives them a value.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The scene pass leaves the scissor on at its last camera's rectangle, and glClear obeys it,
    // so old UI would survive outside that rectangle.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // For example, a fragment of white at alpha 0.5 over the cleared layer leaves colour 0.5 and
    // alpha 0.5, already premultiplied. A second one on top gives 0.5 + 0.5 * 0.5 = 0.75 for both.
    glEnable(GL_BLEND);
    // Colour as over the frame; the alpha left is how much of the frame shows through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(OverlayVertex)),
                 overlay.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices().size() * sizeof(std::uint32_t)),
                 overlay.indices().data(), GL_STREAM_DRAW);
    for (const Overlay::Batch& batch : overlay.batches()) {
        glBindTexture(GL_TEXTURE_2D, resources.texture(batch.texture));
        // The last argument is an offset in bytes into ebo_, not an index: a firstIndex of 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return static_cast<int>(overlay.batches().size());
}

}  // namespace engine
