#pragma once

#include <GL/glew.h>

#include "engine/render/gl_program.h"
#include "engine/render/image.h"
#include "engine/render/render_settings.h"

namespace engine {

// Where frames are drawn: off screen, multisampled or not, finished into a
// plain picture (resolved, or run through the edge filter) that the window
// gets a copy of and that can be read back, hidden window or not.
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
    // The scene is drawn: with the edge filter, the filtered picture is made
    // and bound for what goes over the scene. Once a frame; present() does
    // it when nothing else has.
    void finishScene();
    // Finishes the frame and copies it to the window.
    void present();
    // The last presented frame, row 0 at the top, opaque; empty before the first.
    Image read() const;

    int width() const { return width_; }
    int height() const { return height_; }
    Antialiasing smoothing() const { return smoothing_; }

private:
    void resize(int width, int height, Antialiasing smoothing);

    int samples_;
    GlProgram filter_;
    GLint filterFrame_ = -1;
    GLuint emptyVao_ = 0;  // the filter's triangle comes from gl_VertexID
    bool sceneFinished_ = false;
    // The finished picture, with the depth that plain and filtered scenes use.
    GLuint frameFbo_ = 0, frameColor_ = 0, depth_ = 0;
    // The multisampled scene.
    GLuint multiFbo_ = 0, multiColor_ = 0, multiDepth_ = 0;
    // The scene that the edge filter reads.
    GLuint filterFbo_ = 0, filterColor_ = 0;
    int width_ = 0, height_ = 0;
    Antialiasing smoothing_ = Antialiasing::Off;
    bool presented_ = false;
};

}  // namespace engine
