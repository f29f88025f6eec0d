#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

// A routine is a coroutine started on a behaviour:
//
//   Routine Door::swing() {
//       co_await waitSeconds(0.5f);
//       ...
//   }
//   startRoutine(swing());
//
// It runs at once up to its first wait, then resumes after the frame's
// updates whenever its wait is over. `co_await otherRoutine()` runs another
// routine to its end first.
class Routine {
public:
    struct Wait {
        enum class Kind { None, GameTime, RealTime, Frame, Until };
        Kind kind = Kind::None;
        double deadline = 0;
        long long frame = 0;
        std::function<bool()> condition;
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        Wait wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {

struct WaitAwaiter {
    enum class Mode { GameSeconds, RealSeconds, NextFrame, Until };
    Mode mode;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes on the first frame at which that many game seconds have passed.
inline detail::WaitAwaiter waitSeconds(float seconds) {
    return {detail::WaitAwaiter::Mode::GameSeconds, seconds, {}};
}
// Same in real seconds: goes on while the game is paused.
inline detail::WaitAwaiter waitRealSeconds(float seconds) {
    return {detail::WaitAwaiter::Mode::RealSeconds, seconds, {}};
}
inline detail::WaitAwaiter nextFrame() { return {detail::WaitAwaiter::Mode::NextFrame, 0, {}}; }
// gcc 12 destroys a temporary made inside a co_await expression twice, so a
// condition that captures anything with a destructor must be awaited from a
// named local:  auto loaded = until([load] { ... });  co_await loaded;
inline detail::WaitAwaiter until(std::function<bool()> condition) {
    return {detail::WaitAwaiter::Mode::Until, 0, std::move(condition)};
}

}  // namespace engine
