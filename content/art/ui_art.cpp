/*
 * Draws small white pictures as lists of shapes on an IconCanvas and stores them as textures under
 * fixed names. drawIcon looks a name up in kRecipes, runs that recipe on a fresh canvas and
 * returns the finished texture; registerUiArt does so for each name in kIcons and then makes the
 * stretchable shapes and the disc itself. Within a recipe the order of calls is part of the
 * picture, since a cut acts on what is already drawn.
 */
#include "content/art/ui_art.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/art/icon_canvas.h"

namespace railhop::content::sprites {
namespace {

using engine::Vec2;
using Mode = IconCanvas::Mode;

Vec2 polar(Vec2 centre, float radius, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return centre + radius * Vec2(std::cos(a), std::sin(a));
}

// Ten corners 36 degrees apart, taking outer and inner radius in turn. The first is at 90 degrees,
// so a point faces up; the second is an inner corner at 126.
std::vector<Vec2> starCorners(Vec2 centre, float outer, float inner) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) corners.push_back(polar(centre, i % 2 == 0 ? outer : inner, 90.0f + 36.0f * static_cast<float>(i)));
    return corners;
}

void horn(IconCanvas& c) {
    c.polygon({{-0.55f, -0.13f}, {0.22f, -0.5f}, {0.22f, 0.5f}, {-0.55f, 0.13f}});
    c.box({-0.7f, 0}, {0.16f, 0.1f}, 0.04f);
    c.box({0.25f, 0}, {0.06f, 0.54f}, 0.05f);
    c.arc({0.3f, 0}, 0.42f, 0.1f, -38, 38);
    c.arc({0.3f, 0}, 0.64f, 0.1f, -38, 38);
}

void brake(IconCanvas& c) {
    c.circle({0, 0}, 0.57f);
    // Leaves a ring 0.14 thick. The cut must come before the mark in the middle, which it would
    // otherwise erase.
    c.circle({0, 0}, 0.43f, Mode::Cut);
    c.box({0, 0.09f}, {0.07f, 0.21f}, 0.06f);
    c.circle({0, -0.26f}, 0.08f);
    c.arc({0, 0}, 0.78f, 0.11f, 140, 220);
    c.arc({0, 0}, 0.78f, 0.11f, -40, 40);
}

// Two arrows, one each way: the direction of travel changes.
void reverse(IconCanvas& c) {
    c.line({-0.62f, 0.3f}, {0.35f, 0.3f}, 0.16f);
    c.polygon({{0.78f, 0.3f}, {0.3f, 0.62f}, {0.3f, -0.02f}});
    c.line({0.62f, -0.3f}, {-0.35f, -0.3f}, 0.16f);
    c.polygon({{-0.78f, -0.3f}, {-0.3f, 0.02f}, {-0.3f, -0.62f}});
}

void camera(IconCanvas& c) {
    c.box({0, -0.12f}, {0.82f, 0.5f}, 0.14f);
    c.box({-0.22f, 0.4f}, {0.26f, 0.16f}, 0.07f);
    c.circle({0.05f, -0.12f}, 0.34f, Mode::Cut);
    // Added back inside the hole just cut, leaving a clear ring 0.14 wide around the disc.
    c.circle({0.05f, -0.12f}, 0.2f);
    c.circle({0.56f, 0.2f}, 0.07f, Mode::Cut);
}

void pause(IconCanvas& c) {
    c.box({-0.3f, 0}, {0.16f, 0.62f}, 0.08f);
    c.box({0.3f, 0}, {0.16f, 0.62f}, 0.08f);
}

void light(IconCanvas& c) {
    const Vec2 bulb{0, 0.14f};
    c.circle(bulb, 0.4f);
    c.polygon({{-0.25f, -0.12f}, {0.25f, -0.12f}, {0.17f, -0.42f}, {-0.17f, -0.42f}});
    c.box({0, -0.52f}, {0.19f, 0.06f}, 0.04f);
    c.box({0, -0.67f}, {0.13f, 0.05f}, 0.04f);
    for (float a : {0.0f, 40.0f, 90.0f, 140.0f, 180.0f}) c.line(polar(bulb, 0.54f, a), polar(bulb, 0.76f, a), 0.09f);
}

void sound(IconCanvas& c) {
    c.box({-0.56f, 0}, {0.16f, 0.22f}, 0.04f);
    c.polygon({{-0.44f, -0.22f}, {-0.06f, -0.56f}, {-0.06f, 0.56f}, {-0.44f, 0.22f}});
    c.arc({-0.06f, 0}, 0.32f, 0.1f, -45, 45);
    c.arc({-0.06f, 0}, 0.58f, 0.1f, -45, 45);
}

void star(IconCanvas& c) { c.polygon(starCorners({0, -0.06f}, 0.92f, 0.4f)); }

void coin(IconCanvas& c) {
    c.circle({0, 0}, 0.86f);
    c.arc({0, 0}, 0.67f, 0.07f, 0, 360, Mode::Cut);
    c.polygon(starCorners({0, -0.03f}, 0.42f, 0.18f), Mode::Cut);
}

void lock(IconCanvas& c) {
    c.arc({0, 0.15f}, 0.36f, 0.15f, 0, 180);
    // The two lines carry the ends of the half circle down to y = -0.05, below the body's top edge
    // at -0.36 + 0.42 = 0.06, so that no gap shows.
    c.line({-0.36f, 0.15f}, {-0.36f, -0.05f}, 0.15f);
    c.line({0.36f, 0.15f}, {0.36f, -0.05f}, 0.15f);
    c.box({0, -0.36f}, {0.58f, 0.42f}, 0.1f);
    c.circle({0, -0.28f}, 0.11f, Mode::Cut);
    c.polygon({{-0.07f, -0.3f}, {0.07f, -0.3f}, {0.1f, -0.6f}, {-0.1f, -0.6f}}, Mode::Cut);
}

struct IconRecipe {
    const char* name;
    void (*draw)(IconCanvas&);
};

// An icon needs an entry here as well as in kIcons: a name listed there without a recipe would be
// registered with an empty texture.
const IconRecipe kRecipes[] = {{kHorn, horn},   {kBrake, brake}, {kReverse, reverse}, {kCamera, camera},
                               {kPause, pause}, {kLight, light}, {kSound, sound},     {kStar, star},
                               {kCoin, coin},   {kLock, lock}};

}  // namespace

engine::Texture drawIcon(std::string_view name) {
    for (const IconRecipe& r : kRecipes) {
        if (name != r.name) continue;
        IconCanvas canvas(kIconSize);
        r.draw(canvas);
        return canvas.texture();
    }
    return {};
}

void registerUiArt(engine::TextureLibrary& textures) {
    for (const char* name : kIcons) textures.add(name, drawIcon(name));

    constexpr int kSliceSize = 96;
    constexpr int kCorner = 28;  // pixels of the rounded corner
    IconCanvas rounded(kSliceSize);
    // From pixels to canvas units, the canvas being 2 units across: 2 * 28 / 96 is about 0.58.
    const float corner = 2.0f * kCorner / kSliceSize;
    rounded.box({0, 0}, {1, 1}, corner);
    engine::Texture r = rounded.texture();
    // 32 pixels, more than the 28 of the rounded corner, so the whole curve stays in the part that
    // is not stretched.
    r.border = kSliceSize / 3;
    textures.add(kRounded, std::move(r));

    IconCanvas shadow(kSliceSize);
    // The box ends at 0.62 and the feather below adds 0.3, so the shadow has faded out at 0.92,
    // before the canvas ends.
    shadow.box({0, 0}, {0.62f, 0.62f}, 0.45f);
    engine::Texture s = shadow.texture(0.3f);
    // 47 pixels from each side leave 2 in the middle to stretch, as the soft edge takes up nearly
    // all the rest.
    s.border = kSliceSize / 2 - 1;
    textures.add(kShadow, std::move(s));

    IconCanvas disc(kIconSize);
    // The 0.03 left free is almost 2 pixels at this size, room for the smoothed rim.
    disc.circle({0, 0}, 0.97f);
    textures.add(kDisc, disc.texture());
}

}  // namespace railhop::content::sprites
