#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;

// Base of the game's scripts: a component with deferred calls, routines and
// quick access to time and the scene.
class Behaviour : public Component {
public:
    // invoke(&Door::Close, 2.0f) calls Close on this behaviour 2 game seconds
    // from now. Deferred calls go on while the behaviour is disabled and die
    // with its object.
    template <typename T>
    void invoke(void (T::*method)(), float delay) {
        scheduleCall(method, delay, -1);
    }
    template <typename T>
    void invokeRepeating(void (T::*method)(), float delay, float interval) {
        scheduleCall(method, delay, interval);
    }
    template <typename T>
    void cancelInvoke(void (T::*method)()) {
        scheduler().cancelInvoke(*this, MethodKey::of(method));
    }
    void cancelInvoke();
    template <typename T>
    bool isInvoking(void (T::*method)()) const {
        return scheduler().isInvoking(*this, MethodKey::of(method));
    }

    // Routines stop when this behaviour's object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    const Time& time() const;
    // The active object of that name in any loaded scene, or null.
    GameObject* find(std::string_view name) const;

private:
    template <typename T>
    void scheduleCall(void (T::*method)(), float delay, float interval) {
        T* self = static_cast<T*>(this);
        scheduler().invoke(*this, MethodKey::of(method), [self, method] { (self->*method)(); }, delay,
                           interval);
    }
    Scheduler& scheduler() const;
};

}  // namespace engine
