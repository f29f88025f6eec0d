#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A screen-space surface that UI objects are laid out and drawn on. A root
// canvas (one with no canvas above it) covers the screen. Layouts are made
// for a 1280 x 800 screen and scaled by min(width / 1280, height / 800) (times
// the player's UI scale), so
// the reference layout always fits and the spare length of the other axis
// widens the canvas (widgets anchored to its edges follow them). Canvases
// with a higher sort order draw over lower ones; between equal orders the
// one enabled later is on top. A canvas inside another draws its own part
// of the tree with its own sort order, and hides that part when disabled.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1280, 800};

    int sortOrder = 0;
    // Off for a canvas that must always fit the screen whole, whatever the
    // player's UI scale (the page where that scale is chosen).
    bool followsUiScale = true;

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scale_; }
    // In canvas units.
    Vec2 size() const { return size_; }
    bool isRoot() const;

    // Places a root canvas over a screen of that size, its layout drawn
    // `uiScale` times its fitted size (the player's UI scale): larger, the
    // canvas has fewer units and edge-anchored widgets come in with its edges.
    void fit(Vec2 screenSize, float uiScale = 1);

    void onEnable() override;
    void onDisable() override;

private:
    float scale_ = 1;
    Vec2 size_ = kReferenceSize;
};

}  // namespace engine
