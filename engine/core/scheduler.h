#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Component;
class GameObject;

// Identifies a deferred method by its member pointer, so that the method's
// own name appears wherever a call is scheduled or cancelled.
struct MethodKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const MethodKey&) const = default;

    template <typename T>
    static MethodKey of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        MethodKey k;
        std::memcpy(k.bytes.data(), &method, sizeof(method));
        return k;
    }
};

using RoutineId = unsigned long long;

// Deferred calls and routines, resumed after the frame's updates.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A repeat interval below 0 means the call runs once.
    void invoke(Component& owner, MethodKey key, std::function<void()> call, float delay,
                float repeatInterval = -1);
    void cancelInvoke(const Component& owner, MethodKey key);
    void cancelInvokes(const Component& owner);
    bool isInvoking(const Component& owner, MethodKey key) const;
    bool isInvoking(const Component& owner) const;

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopRoutines(const Component& owner);
    void stopRoutines(const GameObject& object);
    // Drops every deferred call and routine owned by components of `object`.
    void forget(const GameObject& object);
    int routineCount() const;

    void runDue();

    double now() const { return time_.time; }
    double realNow() const { return time_.unscaledTime; }
    long long frame() const { return time_.frameCount; }

private:
    struct Call {
        Component* owner;
        MethodKey key;
        std::function<void()> call;
        double due;
        float repeat;
        bool cancelled = false;
    };
    struct Running {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
    };

    bool ready(const Routine::Wait& wait) const;
    bool advance(Routine::Handle h);  // true once finished
    void resume(Routine::Handle h);
    void collect();

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // >0 while routines or calls are being run
};

}  // namespace engine
