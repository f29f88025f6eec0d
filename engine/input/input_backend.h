#pragma once

namespace engine {

class Input;

// A source of input events (SDL, a script). The Input system calls poll at
// the start of every frame; the backend pushes what happened since the last
// call, in order, with input.push(event).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void poll(Input& input) = 0;
};

}  // namespace engine
