/*
 * Paints the game's interface pictures and speed-limit signs in code and files them in texture
 * libraries by name. Each picture is drawn on its own Painter canvas, where later shapes cover
 * earlier ones, so the order of the drawing calls matters. The full set is painted once into a
 * library that lives as long as the process, and registerGameSprites fills other libraries from
 * it. ensureGameSprites is the way in for a running game, and paintSpeedSign can also add a single
 * further limit to a library.
 */
#include "content/sprites/game_sprites.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "content/sprites/painter.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_library.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kIcon = 128;
// The division is in integers, so kIcon has to be even for this to be the true centre.
const Vec2 kMiddle(kIcon / 2, kIcon / 2);

// Angles start at the top and run clockwise, because rows count downwards: polar(kMiddle, 46, 90)
// is (110, 64), straight to the right.
Vec2 polar(Vec2 centre, float radius, float degrees) {
    const float t = glm::radians(degrees);
    return centre + radius * Vec2(std::sin(t), -std::cos(t));
}

// Starting at the top, clockwise.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> p;
    // Ten corners 36 degrees apart, even ones on the outer radius and odd ones on the inner, give
    // five tips.
    for (int i = 0; i < 10; ++i) p.push_back(polar(centre, i % 2 == 0 ? outer : inner, 36.0f * static_cast<float>(i)));
    return p;
}

// Hands the callback a fresh canvas and takes the finished image from it. The callback runs before
// this returns, so the lambdas below may capture by reference.
engine::Image icon(const std::function<void(Painter&)>& paint, int size = kIcon) {
    Painter p(size, size);
    paint(p);
    return p.take();
}

void hand(Painter& p, bool open) {
    // A pointing hand: the index finger up, the fist below it.
    p.roundedRect({50, 14}, {72, 74}, 11, kWhite);
    p.roundedRect({30, 60}, {98, 112}, 16, kWhite);
    for (float x : {72.0f, 84.0f}) p.roundedRect({x, 52}, {x + 14, 80}, 7, kWhite);
    p.roundedRect({16, 70}, {40, 96}, 10, kWhite);
    // The rings centre on the fingertip and mark the holding hand; the tapping hand goes without
    // them.
    if (open) {
        p.ring({61, 20}, 17, 4, kWhite);
        p.ring({61, 20}, 27, 3, {1, 1, 1, 0.6f});
    }
}

// The border stays 0 except for the panel and the pill, which pass their own.
void add(engine::TextureLibrary& t, const char* name, engine::Image image, int border = 0) {
    t.add(name, {std::move(image), true, false, border});
}

// What panels, bars and round buttons are made of.
void registerShapes(engine::TextureLibrary& t) {
    // Radius 62 around 64 stops 2 pixels short of the canvas edge, which leaves room for the
    // softened rim.
    add(t, sprite::kRound, icon([&](Painter& p) { p.circle(kMiddle, 62, kWhite); }));
    add(t, sprite::kRing, icon([&](Painter& p) { p.ring(kMiddle, 58, 7, kWhite); }));
    add(t, sprite::kSoft, icon([&](Painter& p) {
            // Fifteen faint discs, radii 60 down to 4, pile up towards the middle. One layer gives
            // an alpha of 0.08 at the rim, and all fifteen give 1 - 0.92^15, about 0.71, at the
            // centre.
            for (int r = 60; r > 0; r -= 4) p.circle(kMiddle, static_cast<float>(r), {1, 1, 1, 0.08f});
        }));
    {
        Painter p(192, 128);
        // The corners end 24 pixels in (2 of margin plus a radius of 22), inside the border of 26
        // passed below. Change the radius and the border together.
        p.roundedRect({2, 2}, {190, 126}, 22, kWhite);
        add(t, sprite::kPanel, p.take(), 26);
    }
    {
        Painter p(256, 64);
        // The radius of 30 is half the bar's height of 60, so both ends are full half circles.
        p.roundedRect({2, 2}, {254, 62}, 30, kWhite);
        add(t, sprite::kPill, p.take(), 31);
    }
}

// The driving screen's buttons.
void registerDrivingIcons(engine::TextureLibrary& t) {
    add(t, sprite::kCamera, icon([&](Painter& p) {
            p.roundedRect({18, 38}, {110, 100}, 12, kWhite);
            p.roundedRect({44, 26}, {84, 44}, 6, kWhite);
            // The lens is painted in dark grey over the white body. A white one would vanish into
            // it.
            p.ring({64, 69}, 18, 6, {0.25f, 0.25f, 0.25f, 1});
            p.circle({64, 69}, 10, {0.25f, 0.25f, 0.25f, 1});
        }));
    add(t, sprite::kHorn, icon([&](Painter& p) {
            p.roundedRect({14, 52}, {34, 76}, 4, kWhite);
            p.polygon({{32, 54}, {88, 28}, {88, 100}, {32, 74}}, kWhite);
            p.roundedRect({84, 22}, {96, 106}, 5, kWhite);
            // Each sound wave is only three points on a circle, so it is drawn as two straight
            // pieces with a bend.
            for (float r : {14.0f, 26.0f}) {
                p.polyline({polar({96, 64}, r, 50), polar({96, 64}, r, 90), polar({96, 64}, r, 130)}, 5, kWhite);
            }
        }));
    add(t, sprite::kLight, icon([&](Painter& p) {
            p.circle({64, 58}, 26, kWhite);
            p.roundedRect({52, 82}, {76, 104}, 5, kWhite);
            // Five rays, from straight left over the top to straight right, leave the lower side
            // free for the socket.
            for (float a = -90; a <= 90; a += 45) p.line(polar({64, 58}, 34, a), polar({64, 58}, 48, a), 7, kWhite);
        }));
    add(t, sprite::kPause, icon([&](Painter& p) {
            p.roundedRect({36, 28}, {56, 100}, 6, kWhite);
            p.roundedRect({72, 28}, {92, 100}, 6, kWhite);
        }));
    add(t, sprite::kForward, icon([&](Painter& p) {
            // This button and the reverse one carry their own colours, so a tint other than white
            // would shift them.
            p.circle(kMiddle, 62, {0.3f, 0.34f, 0.46f, 1});
            p.ring(kMiddle, 56, 5, {1, 1, 1, 0.35f});
            p.polygon({{64, 30}, {92, 62}, {74, 62}, {74, 98}, {54, 98}, {54, 62}, {36, 62}}, kWhite);
        }));
    add(t, sprite::kReverse, icon([&](Painter& p) {
            p.circle(kMiddle, 62, {0.95f, 0.55f, 0.12f, 1});
            p.ring(kMiddle, 56, 5, {1, 1, 1, 0.5f});
            p.polygon({{64, 98}, {92, 66}, {74, 66}, {74, 30}, {54, 30}, {54, 66}, {36, 66}}, kWhite);
        }));
    {
        Painter p(192, 72);
        p.roundedRect({2, 2}, {190, 70}, 34, {0.2f, 0.72f, 0.35f, 1});
        p.polyline({{72, 38}, {90, 54}, {122, 20}}, 10, kWhite);
        add(t, sprite::kOk, p.take());
    }
    add(t, sprite::kBrake, icon([&](Painter& p) {
            p.ring(kMiddle, 30, 9, kWhite);
            // Angles 215 to 325 mirror the 35 to 145 of the other side (360 - 215 = 145). Change
            // both lists together to keep the icon symmetrical.
            p.polyline({polar(kMiddle, 46, 215), polar(kMiddle, 46, 250), polar(kMiddle, 46, 290), polar(kMiddle, 46, 325)},
                       8, kWhite);
            p.polyline({polar(kMiddle, 46, 35), polar(kMiddle, 46, 70), polar(kMiddle, 46, 110), polar(kMiddle, 46, 145)},
                       8, kWhite);
            p.roundedRect({59, 44}, {69, 70}, 4, kWhite);
            p.circle({64, 80}, 6, kWhite);
        }));
    add(t, sprite::kWarning, icon([&](Painter& p) {
            p.polygon({{64, 10}, {122, 114}, {6, 114}}, kWhite);
            const Color ink{0.12f, 0.12f, 0.14f, 1};
            p.roundedRect({57, 44}, {71, 86}, 5, ink);
            p.circle({64, 100}, 8, ink);
        }));
}

// The icons of the menus, the panels, the clock and the coins.
void registerMenuIcons(engine::TextureLibrary& t) {
    add(t, sprite::kSound, icon([&](Painter& p) {
            p.polygon({{18, 48}, {42, 48}, {70, 22}, {70, 106}, {42, 80}, {18, 80}}, kWhite);
            for (float r : {16.0f, 30.0f}) {
                p.polyline({polar({74, 64}, r, 45), polar({74, 64}, r, 90), polar({74, 64}, r, 135)}, 7, kWhite);
            }
        }));
    add(t, sprite::kHome, icon([&](Painter& p) {
            p.polygon({{64, 16}, {112, 60}, {98, 60}, {98, 108}, {30, 108}, {30, 60}, {16, 60}}, kWhite);
            p.roundedRect({54, 76}, {74, 110}, 3, {0.2f, 0.2f, 0.2f, 1});
        }));
    add(t, sprite::kRetry, icon([&](Painter& p) {
            std::vector<Vec2> turn;
            // The arc runs from 40 to 320 degrees, leaving an 80 degree gap at the top. The
            // arrowhead is placed on the arc's first point, so moving the start means moving the
            // tip's angle too.
            for (float a = 40; a <= 320; a += 10) turn.push_back(polar(kMiddle, 38, a));
            p.polyline(turn, 14, kWhite);
            const Vec2 tip = polar(kMiddle, 38, 40);
            p.polygon({tip + Vec2(-22, -14), tip + Vec2(16, -22), tip + Vec2(6, 18)}, kWhite);
        }));
    add(t, sprite::kNext, icon([&](Painter& p) {
            p.polygon({{30, 20}, {72, 64}, {30, 108}, {30, 20}}, kWhite);
            p.polygon({{64, 20}, {106, 64}, {64, 108}}, kWhite);
        }));
    add(t, sprite::kPlay, icon([&](Painter& p) { p.polygon({{38, 20}, {104, 64}, {38, 108}}, kWhite); }));
    add(t, sprite::kMore, icon([&](Painter& p) {
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    // Squares of 24 at a pitch of 30 span 22 to 106, leaving the same margin of 22
                    // on both sides.
                    p.roundedRect({22.0f + 30 * x, 22.0f + 30 * y}, {46.0f + 30 * x, 46.0f + 30 * y}, 6, kWhite);
                }
            }
        }));
    add(t, sprite::kSettings, icon([&](Painter& p) {
            p.ring(kMiddle, 30, 16, kWhite);
            // The eight teeth start at radius 34, inside the ring's outer edge at 38, so no gap
            // shows between them.
            for (float a = 0; a < 360; a += 45) p.line(polar(kMiddle, 34, a), polar(kMiddle, 50, a), 16, kWhite);
        }));
    add(t, sprite::kClock, icon([&](Painter& p) {
            p.ring(kMiddle, 46, 10, kWhite);
            p.line(kMiddle, {64, 34}, 9, kWhite);
            p.line(kMiddle, {86, 74}, 9, kWhite);
        }));
    add(t, sprite::kCoin, icon([&](Painter& p) {
            p.circle(kMiddle, 56, kWhite);
            p.ring(kMiddle, 42, 6, {0.8f, 0.6f, 0.1f, 1});
            p.polygon(starPoints(kMiddle, 26, 11), {0.8f, 0.6f, 0.1f, 1});
        }));
    add(t, sprite::kArrowLeft, icon([&](Painter& p) { p.polygon({{22, 64}, {86, 22}, {86, 106}}, kWhite); }));
    add(t, sprite::kArrowRight, icon([&](Painter& p) { p.polygon({{106, 64}, {42, 22}, {42, 106}}, kWhite); }));
}

void registerStarsHandsAndKnob(engine::TextureLibrary& t) {
    // The centre lies at 68 instead of 64 because a star reaches 60 up but only about 49 down. It
    // then spans roughly 8 to 117.
    add(t, sprite::kStar, icon([&](Painter& p) { p.polygon(starPoints({64, 68}, 60, 25), kWhite); }));
    add(t, sprite::kStarSlot, icon([&](Painter& p) {
            const std::vector<Vec2> points = starPoints({64, 68}, 56, 23);
            std::vector<Vec2> closed = points;
            // A polyline does not close itself as a polygon does. Without the repeated first point
            // the outline would lack its last edge.
            closed.push_back(points.front());
            p.polygon(points, {1, 1, 1, 0.25f});
            p.polyline(closed, 6, kWhite);
        }));
    add(t, sprite::kHandTap, icon([&](Painter& p) { hand(p, false); }));
    add(t, sprite::kHandHold, icon([&](Painter& p) { hand(p, true); }));
    add(t, sprite::kThrottleKnob, icon([&](Painter& p) {
            p.roundedRect({6, 34}, {122, 94}, 16, kWhite);
            for (float y : {52.0f, 64.0f, 76.0f}) p.line({30, y}, {98, y}, 4, {0.55f, 0.55f, 0.55f, 1});
        }));
}

// A new group of pictures has to be called from here to reach the shared library.
void registerIcons(engine::TextureLibrary& t) {
    registerShapes(t);
    registerDrivingIcons(t);
    registerMenuIcons(t);
    registerStarsHandsAndKnob(t);
}

}  // namespace

std::string speedSignTexture(int limit) { return "speed_sign_" + std::to_string(limit); }

void paintSpeedSign(engine::TextureLibrary& textures, int limit) {
    Painter p(256, 256);
    const Vec2 c(128, 128);
    p.circle(c, 126, {0.82f, 0.08f, 0.1f, 1});
    // The lighter disc leaves a red rim 28 pixels wide (126 - 98).
    p.circle(c, 98, {0.97f, 0.97f, 0.95f, 1});
    const std::string digits = std::to_string(limit);
    // Three digits at height 96 would be 222 wide, more than the inner disc's 196. At 78 they take
    // about 180.
    p.number(digits, c, digits.size() > 2 ? 78.0f : 96.0f, {0.08f, 0.08f, 0.1f, 1});
    textures.add(speedSignTexture(limit), {p.take(), true, false});
}

const engine::TextureLibrary& paintedGameSprites() {
    // The language runs a local static's initialiser once, even with several threads calling. The
    // result is const, so the callers share it without changing it.
    static const engine::TextureLibrary painted = [] {
        engine::TextureLibrary t;
        registerIcons(t);
        for (int limit : kSignedLimits) paintSpeedSign(t, limit);
        return t;
    }();
    return painted;
}

void registerGameSprites(engine::TextureLibrary& textures) {
    for (const auto& [name, entry] : paintedGameSprites().entries()) textures.add(name, entry.texture);
}

// Does nothing without a render system. kRound stands for the whole set: a library that already
// holds that one name gets none of the others from here.
void ensureGameSprites(engine::Runtime& runtime) {
    auto* render = runtime.system<engine::RenderSystem>();
    if (render && !render->textures().has(sprite::kRound)) registerGameSprites(render->textures());
}

}  // namespace railhop::content
