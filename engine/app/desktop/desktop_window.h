#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Window";
    int width = 1280;  // in window units; the drawable may have more pixels (high DPI)
    int height = 800;
    bool fullscreen = false;
    bool hidden = false;  // for off-screen frames: screenshots, tests
};

// A resizable SDL window with a current OpenGL 3.3 core context, vsync off
// unless asked (the loop paces frames itself). Leaving full screen puts the window back
// where it was and at the size it had, which window managers (and X without
// one) don't always do themselves. Anything holding GL objects must be gone
// before the window is.
class DesktopWindow {
public:
    // Throws std::runtime_error when no window or context can be had.
    explicit DesktopWindow(const WindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Whether a display server is there to open windows on.
    static bool displayAvailable();

    int width() const;  // window units
    int height() const;
    int drawableWidth() const;  // pixels
    int drawableHeight() const;

    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // The size the window has when it is not full screen: now, or on leaving full screen.
    void setWindowedSize(int width, int height);
    // Swaps wait for the screen's refresh; a driver that cannot is logged and left as it is.
    void setVsync(bool on);

    // A message box over the window, for what the player must know before
    // anything else works (the game cannot start, its levels are broken).
    // It waits for the player's OK.
    void showError(const std::string& text) const;

    void swapBuffers();
    SDL_Window* sdlWindow() const { return window_; }

private:
    struct Placement {
        int x, y, width, height;
    };

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Placement windowed_;  // where to go back to from full screen
};

}  // namespace engine
