#include "engine/render/gl_frame_target.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/render/shader_sources.h"  // made from shaders/ at build time

namespace engine {
namespace {

void requireComplete(GLuint fbo) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("an off-screen framebuffer is incomplete");
    }
}

void storage(GLuint renderbuffer, int samples, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
}

}  // namespace

GlFrameTarget::GlFrameTarget(int samples)
    : samples_(samples), filter_(shaders::kEdgeFilterVert, shaders::kEdgeFilterFrag) {
    filterFrame_ = filter_.uniform("uFrame");
    glGenVertexArrays(1, &emptyVao_);
    glGenFramebuffers(1, &frameFbo_);
    glGenFramebuffers(1, &multiFbo_);
    glGenFramebuffers(1, &filterFbo_);
    glGenRenderbuffers(1, &frameColor_);
    glGenRenderbuffers(1, &depth_);
    glGenRenderbuffers(1, &multiColor_);
    glGenRenderbuffers(1, &multiDepth_);
    glGenTextures(1, &filterColor_);
    // A renderbuffer name becomes an object when first bound; only then can it be attached.
    for (GLuint rb : {frameColor_, depth_, multiColor_, multiDepth_}) glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glBindTexture(GL_TEXTURE_2D, filterColor_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, multiFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multiColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multiDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, filterFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, filterColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    resize(1, 1, Antialiasing::Off);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlFrameTarget::~GlFrameTarget() {
    glDeleteRenderbuffers(1, &frameColor_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &multiColor_);
    glDeleteRenderbuffers(1, &multiDepth_);
    glDeleteTextures(1, &filterColor_);
    glDeleteFramebuffers(1, &frameFbo_);
    glDeleteFramebuffers(1, &multiFbo_);
    glDeleteFramebuffers(1, &filterFbo_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void GlFrameTarget::resize(int width, int height, Antialiasing smoothing) {
    if (width == width_ && height == height_ && smoothing == smoothing_) return;
    width_ = width;
    height_ = height;
    smoothing_ = smoothing;
    // What the way of smoothing leaves unused keeps no more than a pixel.
    const bool multi = smoothing == Antialiasing::Multisample;
    const bool filtered = smoothing == Antialiasing::EdgeFilter;
    const int mw = multi ? width : 1, mh = multi ? height : 1;
    storage(frameColor_, 0, GL_RGBA8, width, height);
    storage(depth_, 0, GL_DEPTH_COMPONENT24, multi ? 1 : width, multi ? 1 : height);
    storage(multiColor_, samples_, GL_RGBA8, mw, mh);
    storage(multiDepth_, samples_, GL_DEPTH_COMPONENT24, mw, mh);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, filterColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, filtered ? width : 1, filtered ? height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    requireComplete(multi ? multiFbo_ : filtered ? filterFbo_ : frameFbo_);
    presented_ = false;
}

void GlFrameTarget::beginFrame(int width, int height, Antialiasing smoothing) {
    resize(width, height, smoothing);
    sceneFinished_ = false;
    bind();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlFrameTarget::bind() const {
    switch (smoothing_) {
        case Antialiasing::Multisample:
            glBindFramebuffer(GL_FRAMEBUFFER, multiFbo_);
            return;
        case Antialiasing::EdgeFilter:
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFinished_ ? frameFbo_ : filterFbo_);
            return;
        case Antialiasing::Auto:
        case Antialiasing::Off:
            break;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
}

void GlFrameTarget::finishScene() {
    if (sceneFinished_) return;
    sceneFinished_ = true;
    if (smoothing_ != Antialiasing::EdgeFilter) return;
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    filter_.use();
    glUniform1i(filterFrame_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, filterColor_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GlFrameTarget::present() {
    finishScene();
    glDisable(GL_SCISSOR_TEST);
    if (smoothing_ == Antialiasing::Multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multiFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    presented_ = true;
}

Image GlFrameTarget::read() const {
    if (!presented_) return {};
    Image image(width_, height_);
    std::vector<std::uint8_t> raw(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height_ - 1 - y) * row], row);
    }
    // The picture is opaque whatever blending left in the alpha channel.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
