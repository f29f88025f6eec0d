#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/app/desktop/desktop_display.h"
#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// A shown window (X without a window manager sizes only mapped windows for
// full screen) driving a runtime with a renderer, input and a UI canvas.
class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    }

    void open(bool fullscreen = false) {
        window.emplace(WindowOptions{.title = "shell test", .width = 900, .height = 560, .fullscreen = fullscreen});
        loop.emplace(*window, runtime);
        ASSERT_TRUE(loop->step());
        // Only the events a test pushes from here on.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void press(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        e.key.keysym.mod = mod;
        push(e);
        ASSERT_TRUE(loop->step());
    }

    void expectFittedToDrawable() {
        const int w = window->drawableWidth();
        const int h = window->drawableHeight();
        EXPECT_EQ(render.screenWidth(), w);
        EXPECT_EQ(render.screenHeight(), h);
        EXPECT_EQ(input.screenSize(), Vec2(w, h));
        const float scale = std::min(w / Canvas::kReferenceSize.x, h / Canvas::kReferenceSize.y);
        EXPECT_FLOAT_EQ(canvas.scaleFactor(), scale);
        EXPECT_FLOAT_EQ(canvas.size().x, w / scale);
        EXPECT_FLOAT_EQ(canvas.size().y, h / scale);
    }

    Runtime runtime;
    RenderSystem& render = runtime.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
    Input& input = runtime.addSystem<Input>();
    UiSystem& ui = runtime.addSystem<UiSystem>(runtime, input);
    Canvas& canvas = runtime.createObject("Canvas").addComponent<Canvas>();
    std::optional<DesktopWindow> window;
    std::optional<DesktopLoop> loop;
};

// The window changes size behind the runtime's back (the window manager
// refusing or adjusting a size does the same); its size event alone must
// bring the renderer, the input and the canvas to the new drawable.
TEST_F(DesktopShellTest, ASizeEventFitsTheScreenToTheDrawable) {
    open();
    expectFittedToDrawable();
    struct Case {
        SDL_WindowEventID event;
        int width, height;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_SIZE_CHANGED, 640, 400}, Case{SDL_WINDOWEVENT_RESIZED, 1000, 500}}) {
        SCOPED_TRACE(c.event);
        SDL_SetWindowSize(window->sdlWindow(), c.width, c.height);
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        ASSERT_NE(render.screenWidth(), window->drawableWidth()) << "the window did not resize";

        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        e.window.windowID = SDL_GetWindowID(window->sdlWindow());
        push(e);
        ASSERT_TRUE(loop->step());
        expectFittedToDrawable();
    }
}

TEST_F(DesktopShellTest, LeavingFullScreenRestoresTheWindowedPlacement) {
    struct Case {
        const char* name;
        SDL_Scancode key;
        Uint16 mod;
    };
    for (const Case c : {Case{"F11", SDL_SCANCODE_F11, KMOD_NONE}, Case{"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT}}) {
        SCOPED_TRACE(c.name);
        loop.reset();
        open();
        // Where the player left it, not where it opened.
        SDL_SetWindowSize(window->sdlWindow(), 820, 520);
        SDL_SetWindowPosition(window->sdlWindow(), 40, 30);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window->sdlWindow(), &x, &y);

        press(c.key, c.mod);
        EXPECT_TRUE(window->fullscreen());
        expectFittedToDrawable();

        press(c.key, c.mod);
        EXPECT_FALSE(window->fullscreen());
        EXPECT_EQ(window->width(), 820);
        EXPECT_EQ(window->height(), 520);
        int nowX = 0, nowY = 0;
        SDL_GetWindowPosition(window->sdlWindow(), &nowX, &nowY);
        EXPECT_EQ(nowX, x);
        EXPECT_EQ(nowY, y);
        expectFittedToDrawable();
    }
}

TEST_F(DesktopShellTest, AWindowOpenedFullScreenLeavesItAtTheSizeAskedFor) {
    open(true);
    ASSERT_TRUE(window->fullscreen());
    press(SDL_SCANCODE_F11);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->width(), 900);
    EXPECT_EQ(window->height(), 560);
    expectFittedToDrawable();
}

// The player's display settings reach the window, and only what changed:
// a size the player dragged to stays through a change of vertical sync.
TEST_F(DesktopShellTest, TheDisplayPutsTheWindowInTheModeAskedForAndOnlyChangesWhatChanged) {
    open();
    DesktopDisplay display(*window, runtime);
    display.apply({.fullscreen = false, .width = 1024, .height = 640, .vsync = false});
    ASSERT_TRUE(loop->step());
    EXPECT_EQ(window->width(), 1024);
    EXPECT_EQ(window->height(), 640);
    expectFittedToDrawable();

    SDL_SetWindowSize(window->sdlWindow(), 700, 500);
    display.apply({.fullscreen = false, .width = 1024, .height = 640, .vsync = true});
    EXPECT_EQ(window->width(), 700);
    // A software renderer may have no vertical sync to give; it says so.
    EXPECT_TRUE(SDL_GL_GetSwapInterval() == 1 || Log::contains("can't turn vertical sync on"));

    display.apply({.fullscreen = true, .width = 1024, .height = 640, .vsync = true});
    EXPECT_TRUE(window->fullscreen());
    ASSERT_TRUE(loop->step());
    expectFittedToDrawable();
    display.apply({.fullscreen = false, .width = 1024, .height = 640, .vsync = false});
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->width(), 700) << "back to the size it had before full screen";
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
}

}  // namespace
}  // namespace engine
