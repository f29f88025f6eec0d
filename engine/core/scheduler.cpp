/*
 * Runs delayed calls and coroutine routines on behalf of components. A routine runs up to its
 * first wait as soon as it is started; after that runDue, once per frame, makes the due calls and
 * then resumes the routines whose wait is over. Cancelling and stopping only set flags, because
 * the code being run may itself ask for them. Flagged entries are removed by collect once depth_
 * shows that nothing is running.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

// Counts how deep scheduler code is nested, and counts back down even when a routine's exception
// passes through.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

}  // namespace

// Runs the awaited routine at once. If it finishes without waiting, returning false lets the
// parent go on in the same frame; otherwise the parent stays suspended and its promise holds the
// child for advance to drive. The scheduler has to be handed down before the resume, as the
// child's first wait reads it.
bool Routine::await_suspend(Handle parent) {
    Handle child = release();
    child.promise().scheduler = parent.promise().scheduler;
    child.resume();
    if (child.promise().error) {
        parent.promise().error = child.promise().error;
    }
    if (child.done()) {
        child.destroy();
        return false;
    }
    parent.promise().child = child;
    return true;
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Scheduler& s = *p.scheduler;
    Routine::Wait w;
    switch (mode) {
        case Mode::GameSeconds:
            w.kind = Routine::Wait::Kind::GameTime;
            w.deadline = s.now() + seconds;
            // The frame is kept with the deadline so that even a wait of 0 seconds lasts until a
            // later frame.
            w.frame = s.frame();
            break;
        case Mode::RealSeconds:
            w.kind = Routine::Wait::Kind::RealTime;
            w.deadline = s.realNow() + seconds;
            w.frame = s.frame();
            break;
        case Mode::NextFrame:
            w.kind = Routine::Wait::Kind::Frame;
            w.frame = s.frame();
            break;
        case Mode::Until:
            w.kind = Routine::Wait::Kind::Until;
            w.condition = std::move(condition);
            break;
    }
    p.wait = std::move(w);
}

}  // namespace detail

Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
}

void Scheduler::invoke(Component& owner, MethodKey key, std::function<void()> call, float delay,
                       float repeatInterval) {
    // A negative delay counts as 0. A negative repeatInterval marks a call that runs once.
    calls_.push_back({&owner, key, std::move(call), time_.time + std::max(0.0f, delay), repeatInterval});
}

void Scheduler::cancelInvoke(const Component& owner, MethodKey key) {
    for (auto& c : calls_) {
        if (c.owner == &owner && c.key == key) c.cancelled = true;
    }
}

void Scheduler::cancelInvokes(const Component& owner) {
    for (auto& c : calls_) {
        if (c.owner == &owner) c.cancelled = true;
    }
}

bool Scheduler::isInvoking(const Component& owner, MethodKey key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && c.key == key;
    });
}

bool Scheduler::isInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == &owner; });
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    h.promise().scheduler = this;
    const RoutineId id = nextId_++;
    routines_.push_back({id, &owner, h});
    // An index, not a reference: the routine may start others while it runs, and the vector may
    // then move. Nothing is erased meanwhile because depth_ is above zero.
    const size_t index = routines_.size() - 1;
    {
        DepthGuard guard(depth_);
        resume(h);
    }
    if (h.done()) routines_[index].stopped = true;
    if (depth_ == 0) collect();
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& r : routines_) {
        if (r.id == id) r.stopped = true;
    }
    if (depth_ == 0) collect();
}

void Scheduler::stopRoutines(const Component& owner) {
    for (auto& r : routines_) {
        if (r.owner == &owner) r.stopped = true;
    }
    if (depth_ == 0) collect();
}

void Scheduler::stopRoutines(const GameObject& object) {
    for (auto& r : routines_) {
        if (&r.owner->gameObject() == &object) r.stopped = true;
    }
    if (depth_ == 0) collect();
}

void Scheduler::forget(const GameObject& object) {
    for (auto& c : calls_) {
        if (&c.owner->gameObject() == &object) c.cancelled = true;
    }
    stopRoutines(object);
    if (depth_ == 0) {
        std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    }
}

int Scheduler::routineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const Running& r) { return !r.stopped; }));
}

bool Scheduler::ready(const Routine::Wait& wait) const {
    using Kind = Routine::Wait::Kind;
    switch (wait.kind) {
        case Kind::None:
            return true;
        case Kind::GameTime:
            return time_.frameCount > wait.frame && time_.time >= wait.deadline - 1e-9;
        case Kind::RealTime:
            return time_.frameCount > wait.frame && time_.unscaledTime >= wait.deadline - 1e-9;
        case Kind::Frame:
            return time_.frameCount > wait.frame;
        case Kind::Until:
            // No frame check here: a routine that begins such a wait during update can go on in
            // the same frame's runDue.
            return wait.condition();
    }
    return true;
}

void Scheduler::resume(Routine::Handle h) {
    // Drops the finished wait, along with whatever its condition holds, before the routine sets a
    // new one.
    h.promise().wait = {};
    h.resume();
    if (auto error = h.promise().error) {
        // Taken out of the promise first, so the same error isn't thrown again at the next resume.
        h.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

// Works from the innermost child outwards and returns true once the routine has finished. When a
// child finishes, its parent resumes in the same pass.
bool Scheduler::advance(Routine::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!advance(p.child)) return false;
        p.child.destroy();
        // Cleared before the parent resumes, because the parent may await another routine straight
        // away and store it here.
        p.child = {};
    } else if (!ready(p.wait)) {
        return false;
    }
    resume(h);
    return h.done();
}

void Scheduler::runDue() {
    {
    DepthGuard guard(depth_);
    // Calls scheduled while this runs wait for the next frame.
    const size_t callCount = calls_.size();
    std::vector<size_t> due;
    for (size_t i = 0; i < callCount; ++i) {
        if (!calls_[i].cancelled && calls_[i].due <= time_.time + 1e-9) due.push_back(i);
    }
    // Calls run in the order of their due times; equal times keep the order in which they were
    // scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [&](size_t a, size_t b) { return calls_[a].due < calls_[b].due; });
    for (size_t i : due) {
        // A call made earlier in this pass may have cancelled this one.
        if (calls_[i].cancelled) continue;
        if (calls_[i].repeat < 0) {
            calls_[i].cancelled = true;
        } else {
            // Counted from the due time, so late frames cause no drift. A call due at 1.0 with an
            // interval of 0.1 that runs at 1.25 is next due at 1.1, and so runs again in the next
            // frame, once per pass. The minimum keeps an interval of 0 moving forward.
            calls_[i].due += std::max(calls_[i].repeat, 1e-4f);
        }
        auto call = calls_[i].call;  // the vector may grow while it runs
        call();
    }

    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].stopped) continue;
        // Copied out, since the routine may start others and move the vector.
        const Routine::Handle h = routines_[i].handle;
        if (advance(h)) routines_[i].stopped = true;
    }
    }
    // Left until the guard's scope has closed and no index into either vector is in use.
    collect();
}

void Scheduler::collect() {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    std::erase_if(routines_, [](Running& r) {
        if (!r.stopped) return false;
        if (r.handle) r.handle.destroy();
        return true;
    });
}

}  // namespace engine
