/*
 * Paints the level map's pictures in code and stores them by name in the texture library.
 * ensureLevelMapArt is the way in and runs four painting functions in turn; they describe each
 * picture as a lambda, which paint runs on a new Painter and add passes to the library. Later
 * shapes cover earlier ones, so the order of the drawing calls matters.
 */
#include "content/frontend/level_map_art.h"

#include <cmath>
#include <functional>

#include "content/sprites/painter.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_library.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kInk{0.06f, 0.08f, 0.16f, 1};
// Many coordinates below, such as {94, 94}, are written for a 128 square, so changing this moves
// kMiddle but not them.
constexpr int kSize = 128;
const Vec2 kMiddle(kSize / 2, kSize / 2);

void add(engine::TextureLibrary& t, const std::string& name, engine::Image image, int border = 0) {
    t.add(name, {std::move(image), true, false, border});
}

// how runs before paint returns, which lets digits capture its loop variable by reference.
engine::Image paint(int width, int height, const std::function<void(Painter&)>& how) {
    Painter p(width, height);
    how(p);
    return p.take();
}

// Drawn on a grid of 64 and scaled by s: at size 60, s is 0.9375 and the body, 40 wide on the
// grid, comes out 37.5 wide. The shackle goes first so that the body hides its lower part; the
// keyhole goes last.
void padlock(Painter& p, Vec2 centre, float size, const Color& body, const Color& shackle) {
    const float s = size / 64;
    p.ring(centre + Vec2(0, -10 * s), 14 * s, 7 * s, shackle);
    p.roundedRect(centre + Vec2(-20 * s, -6 * s), centre + Vec2(20 * s, 26 * s), 6 * s, body);
    p.circle(centre + Vec2(0, 6 * s), 4.5f * s, kInk);
    p.roundedRect(centre + Vec2(-2 * s, 6 * s), centre + Vec2(2 * s, 17 * s), 1.5f * s, kInk);
}

// Markers: a drop shadow, a white rim and the face; the number goes on top
// as a sprite of its own.
void markers(engine::TextureLibrary& t) {
    add(t, map_art::kMarkerOpen, paint(kSize, kSize, [](Painter& p) {
            // The shadow sits 5 lower than the rim, and its edge reaches 64 + 5 + 58 = 127, just
            // inside the picture.
            p.circle(kMiddle + Vec2(0, 5), 58, {0, 0, 0, 0.35f});
            p.circle(kMiddle, 58, kWhite);
            p.circle(kMiddle, 49, {0.86f, 0.27f, 0.16f, 1});
            p.ring(kMiddle, 40, 3, {1, 0.72f, 0.45f, 0.8f});
        }));
    add(t, map_art::kMarkerLocked, paint(kSize, kSize, [](Painter& p) {
            p.circle(kMiddle + Vec2(0, 5), 58, {0, 0, 0, 0.3f});
            p.circle(kMiddle, 58, {0.72f, 0.75f, 0.8f, 1});
            p.circle(kMiddle, 49, {0.33f, 0.37f, 0.47f, 1});
            // The badge behind the padlock has the rim's colour, so the two read as one shape.
            p.circle({94, 94}, 24, {0.72f, 0.75f, 0.8f, 1});
            padlock(p, {94, 92}, 34, {0.98f, 0.8f, 0.25f, 1}, {0.9f, 0.92f, 0.95f, 1});
        }));
}

void digits(engine::TextureLibrary& t) {
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        add(t, markerDigit(d), paint(42, 60, [&](Painter& p) {
                // The dark copy is painted first and 3 lower, so it shows as a shadow under the
                // white one.
                p.number(digit, {21, 32}, 42, {0, 0, 0, 0.55f});
                p.number(digit, {21, 29}, 42, kWhite);
            }));
    }
}

void gateAndRibbon(engine::TextureLibrary& t) {
    add(t, map_art::kGate, paint(kSize, kSize, [](Painter& p) {
            // A barrier across the line, red and white, with the padlock over it.
            p.roundedRect({8, 84}, {120, 104}, 8, kWhite);
            // Stripes 16 wide start every 36, and the last ends at 110, inside the bar's 120.
            for (float x : {22.0f, 58.0f, 94.0f}) p.roundedRect({x, 84}, {x + 16, 104}, 2, {0.86f, 0.16f, 0.14f, 1});
            p.roundedRect({10, 100}, {20, 124}, 3, {0.3f, 0.3f, 0.34f, 1});
            p.roundedRect({108, 100}, {118, 124}, 3, {0.3f, 0.3f, 0.34f, 1});
            p.circle({64, 50}, 40, {0.06f, 0.08f, 0.16f, 0.75f});
            padlock(p, {64, 48}, 60, {1, 0.8f, 0.2f, 1}, {0.92f, 0.94f, 0.98f, 1});
        }));
    // A banner with folded tails, white to be tinted.
    add(t, map_art::kRibbon, paint(256, 80, [](Painter& p) {
            const Color tail{0.78f, 0.78f, 0.78f, 1};
            // Tails and folds come before the banner, which covers their inner ends. The right
            // side mirrors the left at 256 - x, so 46 becomes 210 and 34 becomes 222; move both
            // together.
            p.polygon({{2, 22}, {46, 22}, {46, 74}, {2, 74}, {18, 48}}, tail);
            p.polygon({{254, 22}, {210, 22}, {210, 74}, {254, 74}, {238, 48}}, tail);
            p.polygon({{34, 64}, {46, 74}, {46, 64}}, {0.55f, 0.55f, 0.55f, 1});
            p.polygon({{222, 64}, {210, 74}, {210, 64}}, {0.55f, 0.55f, 0.55f, 1});
            p.roundedRect({30, 6}, {226, 64}, 10, kWhite);
        }), 0);
}

void icons(engine::TextureLibrary& t) {
    add(t, map_art::kClose, paint(kSize, kSize, [](Painter& p) {
            p.line({38, 38}, {90, 90}, 16, kWhite);
            p.line({90, 38}, {38, 90}, 16, kWhite);
        }));
    add(t, map_art::kStops, paint(kSize, kSize, [](Painter& p) {
            p.roundedRect({58, 50}, {70, 118}, 4, kWhite);
            p.ring({64, 44}, 28, 10, kWhite);
            p.roundedRect({24, 36}, {104, 52}, 5, kWhite);
        }));
    add(t, map_art::kTrack, paint(kSize, kSize, [](Painter& p) {
            // The sleepers are 28 apart, and the rails run a little past the first and last.
            for (float y : {24.0f, 52.0f, 80.0f, 108.0f}) p.roundedRect({22, y - 6}, {106, y + 6}, 4, kWhite);
            p.roundedRect({36, 8}, {46, 120}, 3, kWhite);
            p.roundedRect({82, 8}, {92, 120}, 3, kWhite);
        }));
}

}  // namespace

// digits stores its pictures under these names, and only for 0 to 9; the argument is not checked
// here.
std::string markerDigit(int digit) { return "map_digit_" + std::to_string(digit); }

void ensureLevelMapArt(engine::Runtime& runtime) {
    auto* render = runtime.system<engine::RenderSystem>();
    // The open marker stands for the whole set, since all of it is added in this one call. Without
    // a render system nothing is painted.
    if (!render || render->textures().has(map_art::kMarkerOpen)) return;
    engine::TextureLibrary& t = render->textures();
    markers(t);
    digits(t);
    gateAndRibbon(t);
    icons(t);
}

}  // namespace railhop::content
