#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace engine {

class Input;
class Runtime;
class Slider;
class UiSystem;

// A key (or a game-controller button, which Input reports as a key) that
// works a named UI control the way a finger would.
struct ControlBinding {
    enum class Action {
        Hold,       // a finger rests on the control for as long as the key is held
        SlideUp,    // a finger drags the slider towards its maximum while the key is held
        SlideDown,  // ... towards its minimum
        PushUp,     // a finger pushes the slider to its maximum and holds it there
        PushDown,   // ... to its minimum
    };

    std::string key;      // as Input names it: "space", "up", "pad a"
    std::string control;  // the UI object's name
    Action action = Action::Hold;
    std::string description;  // for the player: "horn", "throttle up"
    float rate = 1;           // slides: the part of the slider's range crossed per second
};

// Plays the bindings as fingers: each held key is one touch of its own,
// put down on its control when the key goes down (nothing happens when no
// active object has that name) and lifted when the key comes up, so the
// control, its pointer handlers and whatever lies over it react exactly as
// to a finger. Add it after Input and UiSystem; the touches it makes arrive
// with the next frame's input.
class ControlBindings final : public System {
public:
    // Touch ids of the bindings' fingers count down from here.
    static constexpr int kFirstFingerId = -100;

    ControlBindings(Runtime& runtime, Input& input, const UiSystem& ui, std::vector<ControlBinding> bindings);

    const std::vector<ControlBinding>& bindings() const { return bindings_; }
    // One line per thing the keys do, in table order, with every key that
    // does it: "Up, W: throttle up". Controller keys ("pad ...") only when asked.
    std::vector<std::string> describe(bool withController = true) const;

    void input() override;

private:
    struct Finger {
        Vec2 at{0};
        float normalized = 0;  // slides: where along the slider the finger is, 0 to 1
    };

    void down(size_t index);
    void hold(size_t index, float dt);
    void up(size_t index);
    Slider* sliderOf(const ControlBinding& b) const;

    Runtime* runtime_;
    Input* input_;
    const UiSystem* ui_;
    std::vector<ControlBinding> bindings_;
    std::map<size_t, Finger> fingers_;  // binding index -> its finger while down
};

}  // namespace engine
