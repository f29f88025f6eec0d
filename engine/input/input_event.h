#pragma once

#include <string>
#include <utility>

#include "engine/core/math.h"

namespace engine {

// One thing that happened between two frames, as a backend reports it.
// Positions are in screen pixels, origin bottom-left, y up. The mouse's
// primary button is the touch with id Input::kMouseId; MouseMoved only says
// where the mouse is, pressed or not. Wheel carries the scroll in `position`:
// notches to the right (x) and away from the player (y).
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        MouseMoved,
        Wheel,
        KeyDown,
        KeyUp,
        Back,
        Resized,
        // The window lost the player: its focus went elsewhere or it was minimised.
        WindowLeft,
        // A game controller plugged in or pulled out while the game runs; `key` is its name.
        ControllerConnected,
        ControllerDisconnected
    };

    Kind kind = Kind::TouchBegan;
    int id = 0;         // touches
    Vec2 position{0};   // touches, mouse; Wheel: the scroll; Resized: the new screen size
    std::string key;    // keys, lowercase ("space", "b", "escape"); controllers: the name

    static InputEvent at(Kind kind, Vec2 position, int id = 0) { return {kind, id, position, {}}; }
    static InputEvent keyEvent(Kind kind, std::string name) { return {kind, 0, Vec2(0), std::move(name)}; }
};

}  // namespace engine
