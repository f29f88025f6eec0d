/*
 * Draws smooth-edged shapes into an image by measuring distances. Each shape passes fill a
 * bounding box and a function giving the signed distance to its edge, negative inside, and fill
 * turns that into coverage and blends the colour over what is there. Digits are stored as strokes
 * in a small unit box, which number scales, flips and draws as polylines.
 */
#include "content/sprites/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace railhop::content {
namespace {

using engine::Vec2;

// Projects p onto the line and clamps to the ends, which makes line ends round. For a = (0, 0), b
// = (10, 0) and p = (13, 4), t is cut from 1.3 to 1 and the distance is 5. A zero-length segment
// counts as a point.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Glyphs in a box 1 wide and 1.6 high, y up from the baseline, as strokes.
using Stroke = std::vector<Vec2>;

Stroke arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees) {
    Stroke s;
    // One step per 10 degrees, at least 4: the sweep from 160 to -40 gets 20 steps and 21 points.
    const int steps = std::max(4, static_cast<int>(std::abs(toDegrees - fromDegrees) / 10));
    for (int i = 0; i <= steps; ++i) {
        const float t = glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps);
        s.emplace_back(cx + rx * std::cos(t), cy + ry * std::sin(t));
    }
    return s;
}

// Drawn as one polyline, the result also has a straight piece from the end of a to the start of b.
// The 2 gets its diagonal that way.
Stroke joined(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Stroke> glyph(char c) {
    switch (c) {
        case '0': return {arc(0.5f, 0.8f, 0.5f, 0.8f, 0, 360)};
        case '1': return {{{0.12f, 1.2f}, {0.56f, 1.6f}, {0.56f, 0}}};
        case '2': return {joined(arc(0.5f, 1.1f, 0.5f, 0.5f, 160, -40), {{0, 0}, {1, 0}})};
        case '3': return {arc(0.5f, 1.2f, 0.45f, 0.4f, 150, -90), arc(0.5f, 0.45f, 0.5f, 0.35f, 90, -150)};
        case '4': return {{{0.75f, 0}, {0.75f, 1.6f}, {0, 0.5f}, {1, 0.5f}}};
        case '5':
            return {joined({{0.92f, 1.6f}, {0.12f, 1.6f}, {0.08f, 0.84f}}, arc(0.5f, 0.5f, 0.5f, 0.5f, 140, -150))};
        case '6': return {arc(0.5f, 0.5f, 0.5f, 0.5f, 0, 360), arc(1.05f, 0.5f, 1.05f, 1.1f, 180, 95)};
        case '7': return {{{0, 1.6f}, {1, 1.6f}, {0.35f, 0}}};
        case '8': return {arc(0.5f, 1.22f, 0.4f, 0.38f, 0, 360), arc(0.5f, 0.42f, 0.5f, 0.42f, 0, 360)};
        case '9': return {arc(0.5f, 1.1f, 0.5f, 0.5f, 0, 360), arc(-0.05f, 1.1f, 1.05f, 1.1f, 0, -85)};
        // An unknown character draws nothing, but number still leaves its space.
        default: return {};
    }
}

}  // namespace

Painter::Painter(int width, int height) : image_(width, height) {}

template <typename Distance>
void Painter::fill(Vec2 min, Vec2 max, Distance distance, const engine::Color& c) {
    // One extra pixel on each side takes in the soft edge. Clamping to the image leaves the loops
    // empty for a shape wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y - 1)));
    const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(max.x + 1)));
    const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(max.y + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Coverage from the signed distance at the pixel's centre.
            const float d = distance(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // A pixel centred on the edge gets half coverage, and the fade is one pixel wide: a
            // distance of 0.2 outside gives 0.3.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
            if (cover <= 0) continue;
            const engine::Color under = image_.pixel(x, y);
            // Colours are weighted by their alpha and divided by the total, so a fully transparent
            // background adds no tint. Coverage 0.5 over alpha 0.5 gives 0.75, with the new colour
            // weighing two thirds.
            const float a = cover + under.a * (1 - cover);
            const auto mix = [&](float top, float bottom) {
                return a > 0 ? (top * cover + bottom * under.a * (1 - cover)) / a : 0.0f;
            };
            image_.setPixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a});
        }
    }
}

void Painter::circle(Vec2 centre, float radius, const engine::Color& c) {
    fill(
        centre - radius, centre + radius, [&](Vec2 p) { return glm::length(p - centre) - radius; }, c);
}

// The radius runs along the middle of the band: radius 58 and width 7 cover 54.5 to 61.5.
void Painter::ring(Vec2 centre, float radius, float width, const engine::Color& c) {
    const float outer = radius + width / 2;
    fill(
        centre - outer, centre + outer, [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - width / 2; },
        c);
}

void Painter::roundedRect(Vec2 min, Vec2 max, float radius, const engine::Color& c) {
    const Vec2 centre = (min + max) * 0.5f;
    // The box of the corner centres. The radius must not exceed half the shorter side, or this
    // turns negative.
    const Vec2 half = (max - min) * 0.5f - radius;
    fill(
        min, max,
        [&](Vec2 p) {
            const Vec2 q = glm::abs(p - centre) - half;
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        },
        c);
}

void Painter::line(Vec2 a, Vec2 b, float width, const engine::Color& c) {
    const float r = width / 2;
    fill(
        glm::min(a, b) - r, glm::max(a, b) + r, [&](Vec2 p) { return segmentDistance(p, a, b) - r; }, c);
}

void Painter::polyline(const std::vector<Vec2>& points, float width, const engine::Color& c) {
    if (points.size() < 2) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float r = width / 2;
    // One fill for the whole line, with the nearest segment deciding, keeps a translucent colour
    // from doubling where segments meet.
    fill(
        lo - r, hi + r,
        [&](Vec2 p) {
            float d = 1e9f;
            for (size_t i = 0; i + 1 < points.size(); ++i)
                d = std::min(d, segmentDistance(p, points[i], points[i + 1]));
            return d - r;
        },
        c);
}

void Painter::polygon(const std::vector<Vec2>& points, const engine::Color& c) {
    if (points.size() < 3) return;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    fill(
        lo, hi,
        [&](Vec2 p) {
            float d = 1e9f;
            bool inside = false;
            // j trails i and starts at the last point, so the outline closes itself.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec2 a = points[i], b = points[j];
                d = std::min(d, segmentDistance(p, a, b));
                // Counts the edges crossed to the right of p; an odd count means inside. The first
                // test also rules out horizontal edges, so the division never has a zero divisor.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -d : d;
        },
        c);
}

void Painter::number(std::string_view digits, Vec2 centre, float height, const engine::Color& c) {
    const float unit = height / 1.6f;  // one glyph width
    const float stroke = 0.2f * unit;
    const float advance = 1.35f * unit;
    // The last digit needs no gap after it: at height 96 two digits take 2 * 81 - 21 = 141.
    const float width = advance * static_cast<float>(digits.size()) - 0.35f * unit;
    float left = centre.x - width / 2;
    for (char d : digits) {
        for (const Stroke& s : glyph(d)) {
            std::vector<Vec2> points;
            // Glyphs count y upwards from the baseline and the image counts down, hence the
            // subtraction from the bottom edge.
            for (Vec2 g : s) points.emplace_back(left + g.x * unit, centre.y + height / 2 - g.y * unit);
            polyline(points, stroke, c);
        }
        left += advance;
    }
}

}  // namespace railhop::content
