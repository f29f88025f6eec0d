#pragma once

#include <GL/glew.h>

#include "engine/render/image.h"

namespace engine {

// Where frames are drawn: off screen and multisampled, then resolved into a
// plain picture that the window gets a copy of and that can be read back,
// hidden window or not.
class GlFrameTarget {
public:
    // `samples` 0 draws without multisampling.
    explicit GlFrameTarget(int samples);
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Sized to the frame (a new size drops the last finished frame), bound
    // and cleared to black.
    void beginFrame(int width, int height);
    // Binds the multisampled target again after drawing elsewhere.
    void bind() const;
    // Resolves the frame and copies it to the window.
    void present();
    // The last presented frame, row 0 at the top, opaque; empty before the first.
    Image read() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void resize(int width, int height);

    int samples_;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    GLuint resolvedFbo_ = 0, resolvedColor_ = 0;
    int width_ = 0, height_ = 0;
    bool presented_ = false;
};

}  // namespace engine
