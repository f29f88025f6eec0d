#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

// Marks a control that the keyboard and a game controller can move a focus
// to: a UI button (its rectangle on screen) or an object in the world, such
// as a marker on a map (where it appears through the main camera, in a
// square of `worldSize` pixels). Working the focused one is a tap on it.
class Focusable : public Component {
public:
    // Where the focus goes first when nothing has it yet.
    bool first = false;
    // World objects only: the side of the ring around it, in screen pixels.
    float worldSize = 90;

    // Every enabled one, in the order enabled.
    static const std::vector<Focusable*>& enabled();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
