/*
 * Drives a DesktopLoop over a hidden window and checks how SDL events, frames, time and quitting
 * fit together. Four tests call step() by hand, which runs at most one frame and returns false
 * once the loop is to end; the last lets run() go on until a component quits. The window and the
 * runtime are declared before the loop that is given both, so they outlive it. Without a display
 * the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/app/desktop/desktop_loop.h"
#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

TEST(DesktopLoopTest, RunsFramesHandsOnEventsAndStopsWhenTheWindowCloses) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "loop test", .width = 300, .height = 200, .hidden = true});
    Runtime runtime;
    RenderSystem& render = runtime.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
    DesktopLoop loop(window, runtime);
    std::vector<Uint32> seen;
    // Keeps the event types in order of arrival, so the quit event can later be checked as the
    // last one.
    loop.addEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });

    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(runtime.time().frameCount, 1);
    EXPECT_NEAR(runtime.time().unscaledDeltaTime, 1.0f / 60.0f, 1e-6f);  // the first frame gets one period
    // A new window may queue events of its own, so the test searches for the user event instead of
    // expecting it alone.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_USEREVENT}), seen.end());
    // The step hands the window's size in pixels to the render system. That size can differ from
    // the one asked for, so it is read from the window.
    EXPECT_EQ(render.screenWidth(), window.drawableWidth());
    EXPECT_EQ(render.screenHeight(), window.drawableHeight());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A quit event ends the loop before another frame runs, so the count stays at 1, yet the
    // listener still gets the event.
    EXPECT_FALSE(loop.step());
    EXPECT_TRUE(loop.quitting());
    EXPECT_EQ(runtime.time().frameCount, 1);
    EXPECT_EQ(seen.back(), Uint32{SDL_QUIT});
}

TEST(DesktopLoopTest, TheGameAskingToQuitEndsTheLoopAfterThatFrame) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "loop test", .width = 300, .height = 200, .hidden = true});
    Runtime runtime;
    runtime.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
    DesktopLoop loop(window, runtime);
    EXPECT_TRUE(loop.step());
    runtime.requestQuit();
    // Unlike the quit event, a request from the game lets this frame run, so the count reaches 2.
    // The step after it runs none.
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(runtime.time().frameCount, 2);
    EXPECT_FALSE(loop.step());
    EXPECT_EQ(runtime.time().frameCount, 2);
}

TEST(DesktopLoopTest, AFixedDeltaAdvancesTimeByExactlyThatMuch) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "loop test", .width = 64, .height = 64, .hidden = true});
    Runtime runtime;
    DesktopLoop loop(window, runtime);
    loop.setFixedDelta(0.25f);
    EXPECT_TRUE(loop.step());
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(runtime.time().frameCount, 2);
    // Two steps of 0.25 add up to 0.5 however long they really took.
    EXPECT_DOUBLE_EQ(runtime.time().realtimeSinceStartup, 0.5);
}

// A scene that takes 300 ms to build: the frame after it is not 300 ms of play.
TEST(DesktopLoopTest, TheTimeABuildTakesIsNotPlayed) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "loop test", .width = 64, .height = 64, .hidden = true});
    Runtime runtime;
    runtime.registerScene("slow", [](Scene&) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    DesktopLoop loop(window, runtime);
    EXPECT_TRUE(loop.step());
    // This only asks for the scene. It is built within the next step, whose load time is checked
    // below.
    ASSERT_TRUE(runtime.loadScene("slow"));
    EXPECT_TRUE(loop.step());
    ASSERT_GE(runtime.lastFrameTiming().load, 0.3);
    EXPECT_TRUE(loop.step());
    // A delta that counted the build would be at least 0.3 s.
    EXPECT_LT(runtime.time().unscaledDeltaTime, 0.2f);
}

TEST(DesktopLoopTest, KeepsToTheTargetFrameRate) {
    if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    DesktopWindow window({.title = "loop test", .width = 64, .height = 64, .hidden = true});
    Runtime runtime;
    runtime.time().targetFrameRate = 20;
    DesktopLoop loop(window, runtime);
    // Quit from inside the game after five frames; run() paces them 50 ms apart.
    struct QuitAfter : Component {
        DesktopLoop* loop = nullptr;
        void update() override {
            // The count already includes the running frame, so quitting at 5 leaves it at 5.
            if (runtime().time().frameCount == 5) loop->quit();
        }
    };
    runtime.createObject("Quitter").addComponent<QuitAfter>().loop = &loop;
    loop.run();
    EXPECT_EQ(runtime.time().frameCount, 5);
    // Four paced gaps of 50 ms: sleeping can only make them longer.
    EXPECT_GE(runtime.time().realtimeSinceStartup, 1.0 / 20 + 4 * 0.05 - 0.005);
}

}  // namespace
}  // namespace engine
