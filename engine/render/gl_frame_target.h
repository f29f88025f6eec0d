#pragma once

#include <GL/glew.h>

#include <array>
#include <memory>

#include "engine/render/gl_program.h"
#include "engine/render/image.h"
#include "engine/render/render_settings.h"

namespace engine {

// Where frames are drawn: the scene off screen, multisampled or not, then in
// one pass over the pixels smoothed (resolved, or run through the edge
// filter), put under the UI layer and copied to the window. A software
// renderer pays for every full-screen pass, so there is only the one; a read
// runs it again into a picture of its own, hidden window or not.
class GlFrameTarget {
public:
    // `samples`: how many a pixel when multisampling.
    explicit GlFrameTarget(int samples);
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Sized to the frame and set up for `smoothing` (Off, EdgeFilter or
    // Multisample; a change of either drops the last finished frame), bound
    // and cleared to black.
    void beginFrame(int width, int height, Antialiasing smoothing);
    // Binds where the scene is drawn again after drawing elsewhere.
    void bind() const;
    // Finishes the frame under `overlayLayer` (a texture of the frame's size,
    // premultiplied; 0 for none) and copies it to the window.
    void present(GLuint overlayLayer);
    // The last presented frame, row 0 at the top, opaque; empty before the
    // first. Until the next frame begins the scene and its layer stay as
    // they were, so the frame can be made again for reading.
    Image read();

    int width() const { return width_; }
    int height() const { return height_; }
    Antialiasing smoothing() const { return smoothing_; }

private:
    void resize(int width, int height, Antialiasing smoothing);
    // Into the framebuffer bound for drawing.
    void compose();

    int samples_;
    // Filtered or not, with a layer over it or not.
    std::array<std::unique_ptr<GlProgram>, 4> present_;
    GLuint emptyVao_ = 0;  // the present pass's triangle comes from gl_VertexID
    // The scene as the present pass reads it, with the depth that plain and filtered scenes use.
    GLuint sceneFbo_ = 0, sceneColor_ = 0, depth_ = 0;
    // The multisampled scene, resolved into the one above.
    GLuint multiFbo_ = 0, multiColor_ = 0, multiDepth_ = 0;
    // The frame made again for reading back, sized when first read.
    GLuint readFbo_ = 0, readColor_ = 0;
    int readWidth_ = 0, readHeight_ = 0;
    GLuint layer_ = 0;  // the last presented frame's
    int width_ = 0, height_ = 0;
    Antialiasing smoothing_ = Antialiasing::Off;
    bool presented_ = false;
};

}  // namespace engine
