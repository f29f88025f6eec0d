#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture_library.h"

namespace railhop::content {

// A square to draw a flat icon on: white shapes whose edges are smoothed
// from their exact distance, on a transparent ground, so the UI tints them
// to any colour. Coordinates run from -1 to 1 across the square, y up.
// Each shape is added to what is there, or cut out of it.
class IconCanvas {
public:
    enum class Mode { Add, Cut };

    explicit IconCanvas(int size);

    void circle(engine::Vec2 centre, float radius, Mode mode = Mode::Add);
    // A box with rounded corners, turned by `degrees` anticlockwise.
    void box(engine::Vec2 centre, engine::Vec2 halfSize, float corner = 0, float degrees = 0, Mode mode = Mode::Add);
    // A line of that width with round ends.
    void line(engine::Vec2 from, engine::Vec2 to, float width, Mode mode = Mode::Add);
    // Part of a circle's rim, `width` thick with round ends, from one angle
    // to the other anticlockwise (degrees, 0 pointing right).
    void arc(engine::Vec2 centre, float radius, float width, float fromDegrees, float toDegrees, Mode mode = Mode::Add);
    // Any simple polygon, either winding.
    void polygon(const std::vector<engine::Vec2>& corners, Mode mode = Mode::Add);

    // Edges fade over a pixel, or over `feather` canvas units each way
    // (soft shadows).
    engine::Texture texture(float feather = 0) const;

private:
    template <typename Distance>
    void apply(Mode mode, Distance distance);

    int size_;
    std::vector<float> distance_;  // to the edge of the drawing, per pixel; negative inside
};

}  // namespace railhop::content
