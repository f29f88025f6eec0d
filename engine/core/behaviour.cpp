/*
 * Passes a script's requests for deferred calls, routines, time and object lookup on to the
 * runtime reached through its owning object, so the behaviour must be attached to one before using
 * them.
 */
#include "engine/core/behaviour.h"

#include "engine/core/runtime.h"

namespace engine {

Scheduler& Behaviour::scheduler() const { return runtime().scheduler(); }

void Behaviour::cancelInvoke() { scheduler().cancelInvokes(*this); }

RoutineId Behaviour::startRoutine(Routine routine) {
    return scheduler().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) { scheduler().stop(id); }

void Behaviour::stopAllRoutines() { scheduler().stopRoutines(*this); }

const Time& Behaviour::time() const { return runtime().time(); }

GameObject* Behaviour::find(std::string_view name) const { return runtime().find(name); }

}  // namespace engine
