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
    // The groups of controls on show together that the control is in, a bit
    // each: one key may work controls that never meet, never two that do.
    unsigned live = 1;
    std::string description;  // for the player, and the action's name: "horn", "throttle up"
    float rate = 1;           // slides: the part of the slider's range crossed per second
};

// A game controller's button or stick ("pad a"), not a keyboard key.
bool isControllerKey(const std::string& key);
// A key's name for the player: "Pad Left Stick Up", "Space".
std::string keyLabel(const std::string& key);

// The keys of an action (all its rows), keyboard or controller, in table
// order without repeats: its slots, as a player rebinds them one by one.
std::vector<std::string> keysOf(const std::vector<ControlBinding>& bindings, const std::string& action, bool controller);

// The action other than `action` that holds `key` and is live with it; empty
// when none is.
std::string holderOf(const std::vector<ControlBinding>& bindings, const std::string& action, const std::string& key);

// Gives each slot of the action the key at its place in `keys` (every row
// that had the slot's key), keyboard or controller; slots past the end of
// `keys` keep theirs. No check: see conflicts().
void setKeys(std::vector<ControlBinding>& bindings, const std::string& action, bool controller,
             const std::vector<std::string>& keys);

// Moves the action's slot that holds `from` to `to`, on every row of the
// action with `from`. Refused when another action live with it, or another
// of its own slots, holds `to`: then nothing changes and the holder is
// returned; empty when done.
std::string rebind(std::vector<ControlBinding>& bindings, const std::string& action, const std::string& from,
                   const std::string& to);

// Every key that works two actions live together, as "'j': horn and brake".
std::vector<std::string> conflicts(const std::vector<ControlBinding>& bindings);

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
    // The table the game was made with.
    const std::vector<ControlBinding>& defaults() const { return defaults_; }
    // Keys held now are let go first: their controls see the finger lift.
    void setBindings(std::vector<ControlBinding> bindings);
    // Goes up by one with every setBindings, for whatever shows the keys.
    int revision() const { return revision_; }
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
    std::vector<ControlBinding> defaults_;
    std::vector<ControlBinding> bindings_;
    std::map<size_t, Finger> fingers_;  // binding index -> its finger while down
    int revision_ = 0;
};

}  // namespace engine
