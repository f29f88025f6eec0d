/*
 * Hands Input the queued events in order, emptying the queue before pushing any.
 */
#include "engine/input/scripted_input_backend.h"

#include "engine/input/input.h"

namespace engine {

void ScriptedInputBackend::poll(Input& input) {
    std::vector<InputEvent> events;
    events.swap(queued_);
    for (InputEvent& e : events) input.push(std::move(e));
}

}  // namespace engine
