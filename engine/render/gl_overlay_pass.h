#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

#include "engine/render/gl_program.h"
#include "engine/render/gl_resource_cache.h"
#include "engine/render/overlay.h"

namespace engine {

// The overlay (the UI) in a layer of its own the size of the frame, blended
// in the order it was added, a draw call per texture batch, premultiplied by
// its alpha for the frame to be put under it. The layer is drawn again only
// when the overlay differs from the one it shows (a vertex, a texture, the
// size), so a UI that stands still costs a frame nothing but the look-up.
class GlOverlayPass {
public:
    GlOverlayPass();
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    // Gives back the draw calls it made: none when the layer already showed it.
    int draw(const Overlay& overlay, int width, int height, GlResourceCache& resources);
    GLuint layer() const { return layer_; }

private:
    bool shows(const Overlay& overlay, int width, int height, const GlResourceCache& resources) const;
    void keep(const Overlay& overlay, int width, int height, const GlResourceCache& resources);

    GlProgram program_;
    GLint screen_ = -1, texture_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLuint fbo_ = 0, layer_ = 0;
    int layerWidth_ = 0, layerHeight_ = 0;
    // What the layer shows, kept from frame to frame so that their storage is reused.
    bool drawn_ = false;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    std::vector<OverlayVertex> drawnVertices_;
    std::vector<std::uint32_t> drawnIndices_;
    std::vector<Overlay::Batch> drawnBatches_;
    std::vector<std::uint64_t> drawnRevisions_;  // each batch's texture's
};

}  // namespace engine
