#pragma once

namespace engine {

class GameObject;

// An engine module that takes part in the frame (input, physics, tweens, UI,
// rendering, audio). Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;
    virtual void input() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void animate() {}
    virtual void render() {}
    virtual void gui() {}
    virtual void endFrame() {}
    // An object is about to be freed: drop every pointer to it.
    virtual void forget(GameObject& /*object*/) {}
};

}  // namespace engine
