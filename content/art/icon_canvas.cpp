/*
 * Holds a signed distance for each pixel, negative inside the drawing, and turns it into alpha
 * when texture is called. Each shape method passes apply a function giving the distance from a
 * point to that shape's edge, and apply merges the result at each pixel's centre into distance_.
 * The order of shapes matters: a cut removes what earlier calls drew, and a later add can fill the
 * hole again. texture leaves the distances as they are, so drawing may go on after it.
 */
#include "content/art/icon_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace railhop::content {
namespace {

using engine::Vec2;

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The floor under the squared length avoids 0 / 0 when a and b coincide; t is then 0 and the
    // result is the distance to that point.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

IconCanvas::IconCanvas(int size)
    : size_(size), distance_(static_cast<size_t>(size) * static_cast<size_t>(size), std::numeric_limits<float>::max()) {}

template <typename Distance>
void IconCanvas::apply(Mode mode, Distance distance) {
    const float pixel = 2.0f / static_cast<float>(size_);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Row 0 is the top of the picture.
            const Vec2 p{-1 + (static_cast<float>(x) + 0.5f) * pixel, 1 - (static_cast<float>(y) + 0.5f) * pixel};
            float& d = distance_[static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)];
            const float s = distance(p);
            // Add joins the two areas, Cut keeps what lies outside the new shape: d = -0.3 and s =
            // -0.1 give 0.1, so the pixel is now outside.
            d = mode == Mode::Add ? std::min(d, s) : std::max(d, -s);
        }
    }
}

void IconCanvas::circle(Vec2 centre, float radius, Mode mode) {
    apply(mode, [=](Vec2 p) { return glm::length(p - centre) - radius; });
}

void IconCanvas::box(Vec2 centre, Vec2 halfSize, float corner, float degrees, Mode mode) {
    const float c = std::cos(radians(-degrees)), s = std::sin(radians(-degrees));
    apply(mode, [=](Vec2 p) {
        const Vec2 d0 = p - centre;
        const Vec2 local{d0.x * c - d0.y * s, d0.x * s + d0.y * c};
        // The box is shrunk by corner here and grown by it again at the end, which keeps its size
        // as long as corner is no more than either half size.
        const Vec2 q = glm::abs(local) - halfSize + corner;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    });
}

void IconCanvas::line(Vec2 from, Vec2 to, float width, Mode mode) {
    apply(mode, [=](Vec2 p) { return segmentDistance(p, from, to) - width * 0.5f; });
}

void IconCanvas::arc(Vec2 centre, float radius, float width, float fromDegrees, float toDegrees, Mode mode) {
    const float from = radians(fromDegrees);
    // An end angle below the start gains whole turns: 140 to -140 gives -280, then 80 degrees,
    // while 0 to 360 stays a full ring.
    float span = radians(toDegrees - fromDegrees);
    while (span < 0) span += 2 * std::numbers::pi_v<float>;
    const Vec2 start = centre + radius * Vec2(std::cos(from), std::sin(from));
    const Vec2 end = centre + radius * Vec2(std::cos(from + span), std::sin(from + span));
    apply(mode, [=](Vec2 p) {
        const Vec2 d = p - centre;
        float a = std::atan2(d.y, d.x) - from;
        while (a < 0) a += 2 * std::numbers::pi_v<float>;
        const float rim = a <= span ? std::abs(glm::length(d) - radius)
                                    : std::min(glm::length(p - start), glm::length(p - end));
        return rim - width * 0.5f;
    });
}

void IconCanvas::polygon(const std::vector<Vec2>& v, Mode mode) {
    if (v.size() < 3) return;
    apply(mode, [&v](Vec2 p) {
        // Distance to the nearest edge, negative where the crossings say inside.
        float best = std::numeric_limits<float>::max();
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            best = std::min(best, segmentDistance(p, v[j], v[i]));
            // An edge counts only with one end above p.y and the other not, so the division below
            // never meets a level edge.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    });
}

engine::Texture IconCanvas::texture(float feather) const {
    engine::Texture t{engine::Image(size_, size_), true, false};
    const float pixel = 2.0f / static_cast<float>(size_);
    // The full width of the ramp, half on each side of the edge: d = 0 gives 0.5, and a feather of
    // 0.3 reaches alpha 0 at d = 0.3.
    const float fade = std::max(pixel, feather * 2);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const float d = distance_[static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)];
            const float c = std::clamp(0.5f - d / fade, 0.0f, 1.0f);
            t.image.setPixel(x, y, engine::Color{1, 1, 1, feather > 0 ? c * c * (3 - 2 * c) : c});
        }
    }
    return t;
}

}  // namespace railhop::content
