/*
 * Runs the frame loop: events are handled first, then the runtime advances by the measured delta
 * and the buffers are swapped. Two times are kept apart: lastFrame_ decides how much time the next
 * frame plays, and nextFrame_ is the deadline that run sleeps until. Quitting is a flag that
 * handle, quit or the runtime's request can set, and step reports it.
 */
#include "engine/app/desktop/desktop_loop.h"

#include <SDL.h>

#include <thread>

#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace engine {

void fitScreenToWindow(Runtime& runtime, const DesktopWindow& window) {
    const int width = window.drawableWidth();
    const int height = window.drawableHeight();
    // Either system may be absent; the other is still told the size.
    if (RenderSystem* render = runtime.system<RenderSystem>()) render->setScreenSize(width, height);
    if (Input* input = runtime.system<Input>()) {
        input->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
}

DesktopLoop::DesktopLoop(DesktopWindow& window, Runtime& runtime) : window_(window), runtime_(runtime) {}

void DesktopLoop::addEventListener(EventListener listener) { listeners_.push_back(std::move(listener)); }

void DesktopLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitting_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitting_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
                fitScreenToWindow(runtime_, window_);
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym key = event.key.keysym;
            const bool altEnter = key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT) != 0;
            // A held key sends repeated key-downs, which would flip full screen back and forth
            // without the repeat check.
            if (!event.key.repeat && (key.scancode == SDL_SCANCODE_F11 || altEnter)) {
                if (fullscreenToggle_) {
                    fullscreenToggle_();
                } else {
                    window_.toggleFullscreen();
                }
                // The size may have changed already, with its event queued behind this one or never sent.
                fitScreenToWindow(runtime_, window_);
            }
            break;
        }
        default:
            break;
    }
    // Listeners also get the events acted on above, the full screen keys included.
    for (const EventListener& listener : listeners_) listener(event);
}

void DesktopLoop::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

DesktopLoop::Clock::duration DesktopLoop::framePeriod() const {
    // A rate of 50 gives 20 ms. Zero or less falls back to the default, which also keeps the
    // division below from meeting zero.
    const int rate = runtime_.time().targetFrameRate > 0 ? runtime_.time().targetFrameRate : kDefaultFrameRate;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

bool DesktopLoop::step() {
    pumpEvents();
    if (quitting_) return false;
    if (!started_) fitScreenToWindow(runtime_, window_);
    const Clock::time_point now = Clock::now();
    // The first frame has no earlier one to measure from, so it plays one nominal period.
    float delta = started_ ? std::chrono::duration<float>(now - lastFrame_).count()
                           : std::chrono::duration<float>(framePeriod()).count();
    if (fixedDelta_ > 0) delta = fixedDelta_;
    if (!started_) nextFrame_ = now;
    started_ = true;
    // Taken before the frame runs, so the next delta covers this frame's work, the swap and the
    // sleep.
    lastFrame_ = now;
    runtime_.frame(delta);
    // The time spent bringing a scene in is not played: the next frame counts from its end.
    lastFrame_ += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(runtime_.lastFrameTiming().load));
    window_.swapBuffers();
    if (runtime_.quitRequested()) quitting_ = true;
    if (frameListener_) frameListener_(std::chrono::duration<double>(Clock::now() - now).count());
    return !quitting_;
}

void DesktopLoop::waitForNextFrame() {
    const Clock::duration period = framePeriod();
    // Counted from the last deadline rather than from now, so waking 1 ms late does not push back
    // the frames that follow.
    nextFrame_ += period;
    const Clock::time_point now = Clock::now();
    // After a long stall (a slow load, a dragged window) start afresh rather than rushing to catch up.
    if (now > nextFrame_ + period) nextFrame_ = now;
    // A deadline already past returns at once, which is how delays of up to a period are made up.
    std::this_thread::sleep_until(nextFrame_);
}

void DesktopLoop::run() {
    while (step()) {
        if (fixedDelta_ <= 0) waitForNextFrame();
    }
}

}  // namespace engine
