#pragma once

#include <map>
#include <optional>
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

// One line per thing the keys do, in table order, with every key that does
// it: "Up, W: throttle up". Controller keys ("pad ...") only when asked.
std::vector<std::string> describeBindings(const std::vector<ControlBinding>& bindings, bool withController = true);

// Plays the bindings as fingers: each held key is one touch of its own,
// put down on its control when the key goes down and lifted when the key
// comes up, so the control and its pointer handlers react exactly as to a
// finger. Of the active objects with the control's name the key takes the
// one a finger could touch (the pause panel's "Sound" while paused, the
// head-up display's while driving); when none can be touched, covered or on
// a hidden canvas, the key does nothing at all. Add it after Input and UiSystem; the touches it makes arrive
// with the next frame's input.
class ControlBindings final : public System {
public:
    // Touch ids of the bindings' fingers count down from here.
    static constexpr int kFirstFingerId = -100;

    ControlBindings(Runtime& runtime, Input& input, const UiSystem& ui, std::vector<ControlBinding> bindings);

    const std::vector<ControlBinding>& bindings() const { return bindings_; }
    std::vector<std::string> describe(bool withController = true) const {
        return describeBindings(bindings_, withController);
    }

    void input() override;

private:
    struct Finger {
        GameObject* control = nullptr;
        Vec2 at{0};
        float normalized = 0;  // slides: where along the slider the finger is, 0 to 1
    };

    void down(size_t index);
    void hold(size_t index, float dt);
    void up(size_t index);
    std::optional<Finger> reach(const ControlBinding& b) const;
    // The finger's slider while its object is still there.
    Slider* sliderOf(const ControlBinding& b, const Finger& f) const;

    Runtime* runtime_;
    Input* input_;
    const UiSystem* ui_;
    std::vector<ControlBinding> bindings_;
    std::map<size_t, Finger> fingers_;  // binding index -> its finger while down
};

}  // namespace engine
