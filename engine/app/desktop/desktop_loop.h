#pragma once

#include <chrono>
#include <functional>
#include <vector>

union SDL_Event;

namespace engine {

class DesktopWindow;
class Runtime;

// Tells the runtime's renderer and input, and through the input the UI,
// the window's drawable size in pixels.
void fitScreenToWindow(Runtime& runtime, const DesktopWindow& window);

// Drives a runtime in a desktop window: each frame pumps the SDL events
// (handing every one to the listeners, such as the input backend), runs
// runtime.frame with the real time elapsed (less the time the last frame
// spent bringing a scene in), and presents. F11 and Alt+Enter toggle full
// screen (or do what they are told to instead); closing the window, or the
// runtime asking to quit, ends the loop. The screen is fitted to the window
// before the first frame and again whenever the window's size changes, so
// the frame after always has the new size.
class DesktopLoop {
public:
    static constexpr int kDefaultFrameRate = 60;
    using EventListener = std::function<void(const SDL_Event&)>;

    DesktopLoop(DesktopWindow& window, Runtime& runtime);

    void addEventListener(EventListener listener);
    // What F11 and Alt+Enter do instead of toggling full screen themselves
    // (the game's settings keep the choice).
    void setFullscreenToggle(std::function<void()> toggle) { fullscreenToggle_ = std::move(toggle); }
    // Called after each frame is shown, with the real seconds it took (the
    // runtime's frame and the swap, not the wait for the next one).
    void setFrameListener(std::function<void(double seconds)> listener) { frameListener_ = std::move(listener); }

    // Runs frames until quit, sleeping so that they keep to the runtime's
    // target frame rate (60 when it is -1).
    void run();
    // One frame, unpaced. False once the loop is quitting.
    bool step();
    // Frames then advance by exactly this much, whatever the clock says, and
    // run() stops pacing them: for repeatable runs (screenshots). 0 goes back
    // to real time.
    void setFixedDelta(float seconds) { fixedDelta_ = seconds; }
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }

private:
    using Clock = std::chrono::steady_clock;

    void pumpEvents();
    void handle(const SDL_Event& event);
    Clock::duration framePeriod() const;
    void waitForNextFrame();

    DesktopWindow& window_;
    Runtime& runtime_;
    std::vector<EventListener> listeners_;
    std::function<void(double)> frameListener_;
    std::function<void()> fullscreenToggle_;
    Clock::time_point lastFrame_{};
    Clock::time_point nextFrame_{};
    float fixedDelta_ = 0;
    bool started_ = false;
    bool quitting_ = false;
};

}  // namespace engine
