#pragma once

namespace engine {

class GameObject;
class Scene;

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
    // A loaded scene takes over: the old scene is gone and the new one's
    // objects are about to wake.
    virtual void sceneArriving(Scene& /*scene*/) {}
    // The frame that brought the scene in is over. Called outside every
    // phase, so a system may run frames of its own from here.
    virtual void sceneArrived(Scene& /*scene*/) {}
};

}  // namespace engine
