#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace railhop::content {

// Icons are painted white where the image that shows them is to tint them.
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// Paints smooth-edged flat shapes into an image, each over what is there.
// Coordinates are pixels, y down (as the image's rows run).
class Painter {
public:
    Painter(int width, int height);

    void circle(engine::Vec2 centre, float radius, const engine::Color& c);
    void ring(engine::Vec2 centre, float radius, float width, const engine::Color& c);
    void roundedRect(engine::Vec2 min, engine::Vec2 max, float radius, const engine::Color& c);
    // A stroke with round ends.
    void line(engine::Vec2 a, engine::Vec2 b, float width, const engine::Color& c);
    void polyline(const std::vector<engine::Vec2>& points, float width, const engine::Color& c);
    void polygon(const std::vector<engine::Vec2>& points, const engine::Color& c);
    // Digits 0-9 in a rounded stroke face, centred on `centre`, `height` tall.
    void number(std::string_view digits, engine::Vec2 centre, float height, const engine::Color& c);

    engine::Image take() { return std::move(image_); }

private:
    template <typename Distance>
    void fill(engine::Vec2 min, engine::Vec2 max, Distance distance, const engine::Color& c);

    engine::Image image_;
};

}  // namespace railhop::content
