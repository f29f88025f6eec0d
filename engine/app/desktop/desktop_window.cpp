/*
 * Owns one SDL window and its OpenGL context, and holds SDL's video subsystem open for as long as
 * they live. The placement in windowed_ ties the size and full screen calls together: it is
 * captured on entering full screen, changed by a new windowed size, and put back on leaving. The
 * other state is asked of SDL each time instead of being mirrored here.
 */
#include "engine/app/desktop/desktop_window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {

void DesktopWindow::showError(const std::string& text) const {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, SDL_GetWindowTitle(window_), text.c_str(), window_);
}

bool DesktopWindow::displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing.
    return (x11 && *x11) || (wayland && *wayland);
}

DesktopWindow::DesktopWindow(const WindowOptions& options)
    : windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height} {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("can't open a window: ") + SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth and multisampling live in the renderer's own framebuffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), windowed_.x, windowed_.y, windowed_.width, windowed_.height, flags);
    if (!window_) {
        // Copied before the cleanup, whose SDL calls could replace the message. A throwing
        // constructor never reaches the destructor, so each failure undoes the earlier steps
        // itself.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("can't open a window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("can't get an OpenGL 3.3 core context: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);
}

DesktopWindow::~DesktopWindow() {
    // Reverse order of creation: the context needs its window, and the window needs the video
    // subsystem.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int DesktopWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int DesktopWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

int DesktopWindow::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int DesktopWindow::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

bool DesktopWindow::fullscreen() const {
    // The desktop flag is made of several bits and contains the plain full screen bit, so the
    // whole mask is compared rather than tested for nonzero.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == this->fullscreen()) return;
    if (fullscreen) {
        // Read before the switch, because afterwards SDL reports the full screen placement.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("Window: can't {} full screen: {}", fullscreen ? "go" : "leave", SDL_GetError());
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

void DesktopWindow::setWindowedSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    windowed_.width = width;
    windowed_.height = height;
    // In full screen only the remembered size changes. Asking for 1600 by 900 there shows no
    // effect until setFullscreen(false) applies it.
    if (!fullscreen() && (this->width() != width || this->height() != height)) SDL_SetWindowSize(window_, width, height);
}

void DesktopWindow::setVsync(bool on) {
    if (SDL_GL_GetSwapInterval() == (on ? 1 : 0)) return;
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) logWarning("Window: can't turn vertical sync {}: {}", on ? "on" : "off", SDL_GetError());
}

void DesktopWindow::swapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
