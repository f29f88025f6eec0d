/*
 * Holds the off-screen image a frame is drawn into and puts it on the window. beginFrame() sizes,
 * binds and clears the target, drawing follows, and present() resolves multisampling if used and
 * composes the scene with an optional overlay layer into the default framebuffer. read() repeats
 * that composition into a framebuffer of its own and returns the pixels. Composition draws from
 * sceneColor_, whichever way of smoothing is on, so a multisampled frame must be resolved into it
 * first.
 */
#include "engine/render/gl_frame_target.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {
namespace {

// Leaves fbo bound, so callers must bind the framebuffer they want afterwards.
void requireComplete(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("an off-screen framebuffer is incomplete");
    }
}

// With samples at 0 this gives plain single-sampled storage, so one helper serves both kinds.
void storage(GLuint renderbuffer, int samples, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
}

// By variant: filtered + 2 * with a layer.
constexpr const char* kDefines[] = {"", "#define FILTERED\n", "#define OVERLAY\n", "#define FILTERED\n#define OVERLAY\n"};

}  // namespace

// Attachments are made once here. resize() later gives the same texture and renderbuffers new
// storage, which leaves them attached.
GlFrameTarget::GlFrameTarget(int samples) : samples_(samples) {
    glGenVertexArrays(1, &emptyVao_);
    glGenFramebuffers(1, &sceneFbo_);
    glGenFramebuffers(1, &multiFbo_);
    glGenFramebuffers(1, &readFbo_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &depth_);
    glGenRenderbuffers(1, &multiColor_);
    glGenRenderbuffers(1, &multiDepth_);
    glGenRenderbuffers(1, &readColor_);
    // A renderbuffer name becomes an object when first bound; only then can it be attached.
    for (GLuint rb : {depth_, multiColor_, multiDepth_, readColor_}) glBindRenderbuffer(GL_RENDERBUFFER, rb);
    storage(readColor_, 0, GL_RGBA8, 1, 1);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and couldn't be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, multiFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multiColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multiDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, readFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, readColor_);
    resize(1, 1, Antialiasing::Off);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlFrameTarget::~GlFrameTarget() {
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &multiColor_);
    glDeleteRenderbuffers(1, &multiDepth_);
    glDeleteRenderbuffers(1, &readColor_);
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteFramebuffers(1, &multiFbo_);
    glDeleteFramebuffers(1, &readFbo_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// Returns early when nothing changed, so calling it every frame costs no reallocation. New storage
// has undefined contents, hence presented_ goes back to false and read() returns an empty image
// until the next present().
void GlFrameTarget::resize(int width, int height, Antialiasing smoothing) {
    if (width == width_ && height == height_ && smoothing == smoothing_) return;
    width_ = width;
    height_ = height;
    smoothing_ = smoothing;
    // What the way of smoothing leaves unused keeps no more than a pixel.
    const bool multi = smoothing == Antialiasing::Multisample;
    const int mw = multi ? width : 1, mh = multi ? height : 1;
    // Full size even when multisampling: the resolve into the scene needs all of its framebuffer.
    storage(depth_, 0, GL_DEPTH_COMPONENT24, width, height);
    storage(multiColor_, samples_, GL_RGBA8, mw, mh);
    storage(multiDepth_, samples_, GL_DEPTH_COMPONENT24, mw, mh);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Only the framebuffer that will be drawn into is checked.
    requireComplete(multi ? multiFbo_ : sceneFbo_);
    presented_ = false;
}

void GlFrameTarget::beginFrame(int width, int height, Antialiasing smoothing) {
    resize(width, height, smoothing);
    bind();
    // Scissor and depth mask also limit glClear: a scissor left on would clear only a part, and a
    // depth mask left off would keep the old depths.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlFrameTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, smoothing_ == Antialiasing::Multisample ? multiFbo_ : sceneFbo_);
}

// Draws into whichever framebuffer the caller has bound: the window's for present(), readFbo_ for
// read(). The edge filter adds 1 to the variant and a layer adds 2, so both together pick index 3,
// with both defines.
void GlFrameTarget::compose() {
    const size_t variant = (smoothing_ == Antialiasing::EdgeFilter ? 1 : 0) + (layer_ ? 2 : 0);
    auto& program = present_[variant];
    if (!program) {
        // Built when first needed: a run mostly uses one or two of them.
        program = std::make_unique<GlProgram>(shaders::kPresentVert, shaders::kPresentFrag, kDefines[variant]);
        program->use();
        // Sampler units are kept in the program, so setting them once after building is enough.
        // They must match the texture units bound below.
        glUniform1i(program->uniform("uScene"), 0);
        glUniform1i(program->uniform("uOverlay"), 1);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    // These stay off afterwards, so later drawing that needs depth test, blending or culling has
    // to turn them on again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program->use();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, layer_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    // A core profile refuses to draw without a vertex array, even when no attributes are read, as
    // with these three vertices.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GlFrameTarget::present(GLuint overlayLayer) {
    glDisable(GL_SCISSOR_TEST);
    // The composing shader samples a texture, while the multisampled colour is in a renderbuffer,
    // so it is resolved first. Source and target rectangles must be equal in size for a
    // multisample blit, and the scissor test, turned off above, would clip it.
    if (smoothing_ == Antialiasing::Multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multiFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Kept for read(), which composes with the same layer; 0 means no layer. The texture must
    // therefore still exist when read() is called.
    layer_ = overlayLayer;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    compose();
    presented_ = true;
}

// Composes anew instead of reading the window, whose back buffer is undefined after a swap. The
// renderbuffer is resized only here, so a run that never reads keeps it at one pixel.
Image GlFrameTarget::read() {
    if (!presented_) return {};
    if (readWidth_ != width_ || readHeight_ != height_) {
        readWidth_ = width_;
        readHeight_ = height_;
        storage(readColor_, 0, GL_RGBA8, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, readFbo_);
    compose();
    Image image(width_, height_);
    std::vector<std::uint8_t> raw(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(width_) * 4;
    // With a height of 3, image row 0 takes raw row 2 and image row 2 takes raw row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height_ - 1 - y) * row], row);
    }
    return image;
}

}  // namespace engine
