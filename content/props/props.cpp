/*
 * Adds trees, buildings, trackside pieces and vehicles to a ShapeBuilder, a handful of plain
 * solids for each. A piece sets a colour and then calls block, box, frustum, roof or ball in its
 * own local coordinates. Where a part must be turned or squashed, it pushes a frame and pops it
 * again, so the caller's frame is unchanged afterwards. The builder's colour is not put back, and
 * arrow and marker set none at all, so choose one before calling them. Pieces that take a second
 * builder for panes or lamps place those in that builder's own frame, so both need the same frame
 * pushed.
 */
#include "content/props/props.h"

#include <algorithm>
#include <cmath>

namespace railhop::content::props {
namespace {

using engine::Color;
using engine::Vec3;

// A cylinder lying along X (wheels, axles).
void wheel(ShapeBuilder& b, const Vec3& at, float radius, float width) {
    b.push(at, {0, 0, 90});
    // Starting half a width back keeps the wheel centred on `at` once its axis is turned from Y to
    // X.
    b.frustum({0, -width / 2, 0}, radius, radius, width, 10);
    b.pop();
}

}  // namespace

void pineTree(ShapeBuilder& b, float h, const Color& leaves, const std::optional<Color>& snow) {
    b.setColor(kPalette.darkWood);
    // The trunk stops at 0.3 h, inside the lowest tier that begins at 0.18 h, so its top needs no
    // cap.
    b.frustum({0, 0, 0}, 0.07f * h, 0.05f * h, 0.3f * h, 5, false);
    // Three tiers; snow caps the upper half of each, a little wider than the branches there.
    const struct {
        float base, radius, height, light;
        int sides;
    } tiers[] = {{0.18f, 0.3f, 0.45f, 0.85f, 7}, {0.4f, 0.24f, 0.4f, 1.0f, 7}, {0.6f, 0.16f, 0.4f, 1.12f, 6}};
    for (const auto& t : tiers) {
        b.setColor(t.light == 1.0f ? leaves : shade(leaves, t.light));
        b.frustum({0, t.base * h, 0}, t.radius * h, 0, t.height * h, t.sides);
        if (snow) {
            b.setColor(*snow);
            // At 45% of its height a cone has 0.55 of its radius left, so 0.6 lies just outside
            // the branches, and the extra 0.02 lifts the tip clear of theirs. For h = 10 the
            // lowest snow starts at 1.8 + 2.025 = 3.825 with radius 1.8 around branches of 1.65.
            b.frustum({0, (t.base + 0.45f * t.height) * h, 0}, 0.6f * t.radius * h, 0, 0.55f * t.height * h + 0.02f,
                      t.sides);
        }
    }
}

void roundTree(ShapeBuilder& b, float h, const Color& leaves, const std::optional<Color>& snow) {
    b.setColor(kPalette.darkWood);
    b.frustum({0, 0, 0}, 0.06f * h, 0.04f * h, 0.45f * h, 5, false);
    b.setColor(leaves);
    // Flattened to 0.85, the crown spans 0.62 h ± 0.272 h and so hides the uncapped trunk top at
    // 0.45 h.
    b.push({0, 0.62f * h, 0}, {0, 0, 0}, {1, 0.85f, 1});
    b.ball({0, 0, 0}, 0.32f * h, 6);
    b.pop();
    // The second ball is either a wide, flat snow cap centred on the crown or a smaller, lighter
    // clump set off to one side. Both end at about the same height: 0.8 + 0.45 * 0.27 = 0.92 h
    // with snow, 0.8 - 0.06 + 0.18 = 0.92 h without.
    b.setColor(snow ? *snow : shade(leaves, 1.15f));
    b.push({0, 0.8f * h, 0}, {0, 0, 0}, {1, snow ? 0.45f : 1.0f, 1});
    b.ball({snow ? 0.0f : 0.14f * h, snow ? 0.0f : -0.06f * h, snow ? 0.0f : -0.08f * h}, snow ? 0.27f * h : 0.18f * h,
           5);
    b.pop();
}

void cactus(ShapeBuilder& b, float h, const Color& color, int arms) {
    b.setColor(color);
    b.frustum({0, 0, 0}, 0.11f * h, 0.09f * h, h, 7);
    b.setColor(shade(color, 1.1f));
    for (int side = 0; side < 2; ++side) {
        // Bit 0 of `arms` is the lower arm on +X, bit 1 the higher one on -X: 0 gives a bare
        // trunk, 3 gives both.
        if (!(arms & (1 << side))) continue;
        const float x = side == 0 ? 1.0f : -1.0f;
        const float at = (side == 0 ? 0.38f : 0.52f) * h;
        // The arm reaches from 0.05 h to 0.35 h, so its inner end is buried in the trunk, and the
        // upright starts inside its outer end; no gaps show at the joints.
        b.box({x * 0.2f * h, at, 0}, {0.3f * h, 0.13f * h, 0.13f * h});
        b.frustum({x * 0.33f * h, at - 0.05f * h, 0}, 0.07f * h, 0.06f * h, 0.36f * h, 6);
    }
}

void bush(ShapeBuilder& b, float size, const Color& leaves) {
    b.setColor(leaves);
    // Squashed to a half-height of 0.325 size about a centre at 0.25 size, the ball dips 0.075
    // size below the ground, so the bush meets it along a broad edge and not at a point.
    b.push({0, 0.25f * size, 0}, {0, 0, 0}, {1, 0.65f, 1});
    b.ball({0, 0, 0}, 0.5f * size, 6);
    b.pop();
}

void rock(ShapeBuilder& b, float size, const Color& color) {
    b.setColor(color);
    // The scale acts before the tilt, so the flattened stone leans as a whole. Its centre is only
    // 0.1 size up, which leaves the lower part underground.
    b.push({0, 0.1f * size, 0}, {8, 30, 5}, {1, 0.55f, 0.8f});
    b.ball({0, 0, 0}, 0.5f * size, 5);
    b.pop();
}

void house(ShapeBuilder& b, ShapeBuilder& windows, Vec3 size, const Color& walls, const Color& roof,
           const Color& pane) {
    b.setColor(walls);
    b.block({0, size.y / 2, 0}, size);
    b.setColor(roof);
    b.roof({0, size.y, 0}, {size.x, 0.45f * size.x, size.z}, 0.35f);
    b.setColor(kPalette.brick);
    // A block has no underside, so the chimney's foot must stay below the roof slope. On a house 6
    // wide it spans 1.1 to 2.5 above the eaves, while the slope at the chimney's outer side is
    // about 1.4 up.
    b.block({size.x * 0.22f, size.y + 0.3f * size.x, size.z * 0.25f}, {0.6f, 1.4f, 0.6f});
    b.setColor(kPalette.darkWood);
    b.block({0, 1.05f, size.z / 2 + 0.04f}, {1.0f, 2.1f, 0.1f});
    windows.setColor(pane);
    // Pane positions scale with the house but pane sizes are fixed, so on narrow walls the panes
    // close in on the door and the corners.
    for (float x : {-0.3f, 0.3f}) {
        windows.block({x * size.x, size.y * 0.62f, size.z / 2 + 0.05f}, {0.8f, 0.9f, 0.1f});
        windows.block({x * size.x, size.y * 0.62f, -size.z / 2 - 0.05f}, {0.8f, 0.9f, 0.1f});
    }
    for (float z : {-0.25f, 0.25f}) {
        windows.block({size.x / 2 + 0.05f, size.y * 0.62f, z * size.z}, {0.1f, 0.9f, 0.8f});
        windows.block({-size.x / 2 - 0.05f, size.y * 0.62f, z * size.z}, {0.1f, 0.9f, 0.8f});
    }
}

void adobeHouse(ShapeBuilder& b, ShapeBuilder& windows, Vec3 size, const Color& walls, const Color& pane) {
    b.setColor(walls);
    b.block({0, size.y / 2, 0}, size);
    b.setColor(shade(walls, 0.9f));
    b.block({0, size.y + 0.25f, 0}, {size.x + 0.3f, 0.5f, size.z + 0.3f});
    b.setColor(shade(walls, 1.06f));
    // The inner slab ends at 0.525 above the walls and the parapet at 0.5. The difference of 0.025
    // keeps the two tops from lying in one plane, where they would flicker.
    b.block({0, size.y + 0.3f, 0}, {size.x - 0.6f, 0.45f, size.z - 0.6f});
    b.setColor(kPalette.darkWood);
    // Beams stick out of the +X wall only, and are boxes because their undersides can be seen. For
    // size.z = 8 they sit at -3, -1.4, 0.2, 1.8 and 3.4, the last within the limit of 3.5.
    for (float z = -size.z / 2 + 1; z < size.z / 2 - 0.5f; z += 1.6f) {
        b.box({size.x / 2 + 0.3f, size.y - 0.4f, z}, {0.6f, 0.22f, 0.22f});
    }
    b.block({0, 1.05f, size.z / 2 + 0.04f}, {1.1f, 2.1f, 0.1f});
    windows.setColor(pane);
    for (float x : {-0.3f, 0.3f}) {
        windows.block({x * size.x, size.y * 0.58f, size.z / 2 + 0.05f}, {0.6f, 0.6f, 0.1f});
        windows.block({x * size.x, size.y * 0.58f, -size.z / 2 - 0.05f}, {0.6f, 0.6f, 0.1f});
    }
}

void barn(ShapeBuilder& b, Vec3 size, const Color& walls, const Color& roof) {
    b.setColor(walls);
    b.block({0, size.y / 2, 0}, size);
    b.setColor(roof);
    b.roof({0, size.y, 0}, {size.x, 0.55f * size.x, size.z}, 0.4f);
    b.setColor(kPalette.white);
    // Half the barn's width, but at most 4: a barn 6 wide gets a door 3 wide and 2.7 high, one 10
    // wide gets 4 by 3.6.
    const float door = std::min(size.x * 0.5f, 4.0f);
    // The white panel is 0.15 larger on each side and its front lies 0.04 behind the door's, so it
    // shows as a frame around it.
    b.block({0, door * 0.45f, size.z / 2 + 0.05f}, {door + 0.3f, door * 0.9f + 0.3f, 0.08f});
    b.setColor(shade(walls, 0.7f));
    b.block({0, door * 0.45f, size.z / 2 + 0.09f}, {door, door * 0.9f, 0.08f});
}

void officeBlock(ShapeBuilder& b, ShapeBuilder& windows, Vec3 size, const Color& walls, const Color& pane,
                 std::uint32_t seed) {
    b.setColor(walls);
    b.block({0, size.y / 2, 0}, size);
    b.setColor(shade(walls, 0.8f));
    b.block({0, size.y + 0.4f, 0}, {size.x * 0.4f, 0.8f, size.z * 0.35f});
    constexpr float kFloor = 3.4f;
    const Color dark{0.1f, 0.12f, 0.16f, 1};
    // The added constant gives seed 0 a nonzero start; the xorshift steps below would turn a zero
    // into zero for good. Unsigned arithmetic wraps, so a seed always gives the same state.
    std::uint32_t bits = seed * 2654435761u + 0x9E3779B9u;
    // Each band reaches 0.75 above and below y, so this limit keeps the top one under the wall's
    // edge. For size.y = 10 the bands are at 2, 5.4 and 8.8.
    for (float y = 2.0f; y < size.y - 0.8f; y += kFloor) {
        for (int face = 0; face < 4; ++face) {
            // One step for each floor and face, taken in loop order: swapping the loops or
            // skipping a face would change which windows are lit for a given seed.
            bits ^= bits << 13;
            bits ^= bits >> 17;
            bits ^= bits << 5;
            // Four of the eight values of the low three bits count as lit, so about half the bands
            // glow.
            const bool lit = (bits & 7) < 4;
            ShapeBuilder& band = lit ? windows : b;
            band.setColor(lit ? pane : dark);
            // A flat band just off the wall: two triangles a floor and face.
            const float side = face % 2 == 0 ? 1.0f : -1.0f;
            // Faces 0 to 3 look towards +Z, -Z, +X and -X. `along` is `out` turned a quarter about
            // Y, so it runs along the wall; the band stops 0.8 short of each corner.
            const Vec3 out(face < 2 ? 0 : side, 0, face < 2 ? side : 0);
            const Vec3 along(out.z, 0, -out.x);
            const float reach = (face < 2 ? size.x : size.z) / 2 - 0.8f;
            const Vec3 middle = Vec3(0, y, 0) + out * ((face < 2 ? size.z : size.x) / 2 + 0.04f);
            const Vec3 a = middle - along * reach, c = middle + along * reach, up(0, 0.75f, 0);
            band.quad(a - up, c - up, c + up, a + up, out);
        }
    }
}

void trafficLight(ShapeBuilder& b, ShapeBuilder& lamps, bool red) {
    b.setColor(kPalette.darkMetal);
    b.frustum({0, 0, 0}, 0.09f, 0.07f, 3.4f, 6);
    b.setColor(Color{0.08f, 0.08f, 0.09f, 1});
    b.box({0, 3.9f, 0}, {0.45f, 1.25f, 0.35f});
    const Color off{0.15f, 0.15f, 0.14f, 1};
    const Color colours[3] = {{1, 0.15f, 0.1f, 1}, {1, 0.7f, 0.1f, 1}, {0.2f, 1, 0.4f, 1}};
    for (int i = 0; i < 3; ++i) {
        // Only the first or the third lamp can be lit; the middle one is always drawn in the off
        // colour, in the plain mesh.
        const bool on = red ? i == 0 : i == 2;
        ShapeBuilder& out = on ? lamps : b;
        out.setColor(on ? colours[i] : off);
        out.box({0, 4.3f - 0.38f * static_cast<float>(i), -0.19f}, {0.26f, 0.26f, 0.04f});
    }
}

void stationBuilding(ShapeBuilder& b, ShapeBuilder& windows, float length, const Color& pane) {
    const Vec3 size{7, 4.6f, length};
    b.setColor(kPalette.brick);
    b.block({0, size.y / 2, 0}, size);
    b.setColor(kPalette.white);
    b.block({0, size.y - 0.2f, 0}, {size.x + 0.1f, 0.4f, size.z + 0.1f});
    b.setColor(kPalette.slate);
    b.roof({0, size.y, 0}, {size.x, 2.4f, size.z}, 0.5f);
    b.setColor(kPalette.darkWood);
    b.block({-size.x / 2 - 0.05f, 1.2f, 0}, {0.1f, 2.4f, 1.6f});
    windows.setColor(pane);
    for (float z = -length / 2 + 2.5f; z < length / 2 - 1.5f; z += 3.0f) {
        // Leaves room for the door, on both long walls alike. For length 20 the nearest panes are
        // centred at ±1.5 and start at 0.9, just past the door's edge at 0.8.
        if (std::abs(z) < 1.5f) continue;
        windows.block({-size.x / 2 - 0.06f, 2.3f, z}, {0.1f, 1.5f, 1.2f});
        windows.block({size.x / 2 + 0.06f, 2.3f, z}, {0.1f, 1.5f, 1.2f});
    }
}

void canopy(ShapeBuilder& b, float length, float depth) {
    b.setColor(kPalette.darkMetal);
    // The 0.01 lets the last post through when repeated adding of 6 lands slightly past the end.
    // Length 20 gives posts at -9, -3, 3 and 9; if length - 2 is no multiple of 6, the last post
    // stands short of the far end.
    for (float z = -length / 2 + 1; z <= length / 2 - 1 + 0.01f; z += 6) {
        b.block({0, 1.7f, z}, {0.2f, 3.4f, 0.2f});
    }
    b.setColor(shade(kPalette.white, 0.9f));
    b.push({0, 3.55f, 0}, {0, 0, 6});
    b.box({0, 0, 0}, {depth, 0.18f, length});
    b.pop();
    b.setColor(kPalette.red);
    // The strip's height is fixed and does not follow the tilt. At depth 4 the slab's edges lie
    // about 2 * sin 6° = 0.21 off its centre at 3.55, so 3.35 fits the low edge; a much deeper
    // roof needs another height.
    b.box({-depth / 2, 3.35f, 0}, {0.1f, 0.3f, length});
}

void bench(ShapeBuilder& b) {
    b.setColor(kPalette.wood);
    b.block({0, 0.45f, 0}, {0.5f, 0.08f, 1.8f});
    // The backrest is on +X, so whoever sits here looks towards -X.
    b.block({0.22f, 0.75f, 0}, {0.06f, 0.45f, 1.8f});
    b.setColor(kPalette.darkMetal);
    for (float z : {-0.75f, 0.75f}) b.block({0, 0.21f, z}, {0.45f, 0.42f, 0.08f});
}

void lampPost(ShapeBuilder& b, ShapeBuilder& glow, float height, const Color& light) {
    b.setColor(kPalette.darkMetal);
    b.frustum({0, 0, 0}, 0.12f, 0.07f, height, 6);
    b.block({0.35f, height, 0}, {0.8f, 0.08f, 0.08f});
    b.block({0.75f, height - 0.1f, 0}, {0.4f, 0.18f, 0.4f});
    glow.setColor(light);
    // Hangs just below the lamp's housing, 0.01 clear of it, and is a box because it is seen from
    // beneath.
    glow.box({0.75f, height - 0.28f, 0}, {0.3f, 0.16f, 0.3f});
}

void fence(ShapeBuilder& b, float length) {
    b.setColor(kPalette.wood);
    // As in canopy, the 0.01 saves the end post from rounding. Length 10 gives five posts; the
    // rails run the full length even when it is no multiple of 2.5.
    for (float z = -length / 2; z <= length / 2 + 0.01f; z += 2.5f) b.block({0, 0.55f, z}, {0.12f, 1.1f, 0.12f});
    for (float y : {0.45f, 0.9f}) b.box({0, y, 0}, {0.06f, 0.1f, length});
}

void telegraphPole(ShapeBuilder& b) {
    b.setColor(kPalette.darkWood);
    b.frustum({0, 0, 0}, 0.14f, 0.1f, 7.5f, 6);
    b.block({0, 7.0f, 0}, {1.8f, 0.12f, 0.12f});
    b.setColor(kPalette.white);
    // The insulators start at 7.05, just inside the crossarm whose top is at 7.06, which hides
    // their open undersides.
    for (float x : {-0.75f, -0.25f, 0.25f, 0.75f}) b.block({x, 7.12f, 0}, {0.08f, 0.14f, 0.08f});
}

void nameBoard(ShapeBuilder& b, float width) {
    b.setColor(kPalette.darkMetal);
    for (float z : {-width / 2 + 0.2f, width / 2 - 0.2f}) b.block({0, 1.2f, z}, {0.1f, 2.4f, 0.1f});
    b.setColor(Color{0.12f, 0.22f, 0.45f, 1});
    b.box({-0.05f, 2.35f, 0}, {0.08f, 0.7f, width});
    b.setColor(kPalette.white);
    // Lies against the board's -X side, whose surface is at -0.09; moved any further back it would
    // sink into the board.
    b.box({-0.1f, 2.35f, 0}, {0.02f, 0.14f, width * 0.8f});
}

void bufferStop(ShapeBuilder& b) {
    b.setColor(kPalette.darkMetal);
    for (float x : {-0.75f, 0.75f}) {
        b.block({x, 0.5f, 0.3f}, {0.25f, 1.0f, 0.25f});
        b.push({x, 0.45f, 0.85f}, {-40, 0, 0});
        b.box({0, 0, 0}, {0.22f, 0.2f, 1.5f});
        b.pop();
    }
    for (int i = 0; i < 5; ++i) {
        b.setColor(i % 2 == 0 ? kPalette.red : kPalette.white);
        // Five panels of 0.6 centred from -1.2 to 1.2 make a beam 3 wide, and the odd count puts
        // red at both ends.
        b.box({-1.2f + 0.6f * static_cast<float>(i), 1.0f, 0}, {0.6f, 0.45f, 0.35f});
    }
    b.setColor(kPalette.darkWood);
    // The pads stand out on the -Z side, with the posts and slanting struts behind the beam on +Z.
    for (float x : {-0.75f, 0.75f}) b.box({x, 1.0f, -0.25f}, {0.4f, 0.4f, 0.15f});
    b.setColor(kPalette.red);
    b.box({0, 1.45f, 0}, {0.3f, 0.3f, 0.3f});
}

void roadBlocker(ShapeBuilder& b, float width) {
    b.setColor(kPalette.darkMetal);
    for (float x : {-width / 2, width / 2}) b.block({x, 0.65f, 0}, {0.2f, 1.3f, 0.2f});
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        b.setColor(i % 2 == 0 ? kPalette.red : kPalette.white);
        const float w = width / stripes;
        // Half a stripe is added to reach each centre: for width 3 the stripes are 0.5 wide,
        // centred from -1.25 to 1.25.
        b.box({-width / 2 + w * (static_cast<float>(i) + 0.5f), 1.15f, 0}, {w, 0.35f, 0.12f});
    }
    b.setColor(kPalette.red);
    b.push({0, 1.9f, 0}, {90, 0, 0});
    b.frustum({0, -0.04f, 0}, 0.4f, 0.4f, 0.08f, 12);
    b.pop();
    b.setColor(kPalette.white);
    b.box({0, 1.9f, -0.06f}, {0.55f, 0.12f, 0.02f});
    b.setColor(kPalette.darkMetal);
    b.block({0, 1.45f, 0.06f}, {0.08f, 0.6f, 0.08f});
}

void signPost(ShapeBuilder& b, float height) {
    b.setColor(kPalette.metal);
    b.frustum({0, 0, 0}, 0.06f, 0.06f, height, 6);
}

void crossbuck(ShapeBuilder& b) {
    signPost(b, 3.2f);
    for (float roll : {35.0f, -35.0f}) {
        b.push({0, 2.8f, -0.08f}, {0, 0, roll});
        b.setColor(kPalette.red);
        b.box({0, 0, 0}, {1.5f, 0.24f, 0.04f});
        b.setColor(kPalette.white);
        // Smaller than the red board and 0.02 nearer to -Z, so the red is left as a border, 0.1 at
        // the ends and 0.05 along the sides.
        b.box({0, 0, -0.02f}, {1.3f, 0.14f, 0.04f});
        b.pop();
    }
}

// The board where a horn zone begins: a black W (whistle) on white, the
// letter telling as much as the colours.
void hornBoard(ShapeBuilder& b) {
    signPost(b, 2.9f);
    b.setColor(kPalette.white);
    b.box({0, 2.7f, -0.06f}, {1.1f, 1.1f, 0.05f});
    b.setColor(kPalette.darkMetal);
    // Each stroke is x and roll. Tilted by 16 degrees, a stroke 0.8 long moves its ends 0.11
    // sideways, about half the spacing of 0.2, so neighbours meet at their tips and form the
    // zigzag. Change length, spacing and angle together.
    const float strokes[4][2] = {{-0.3f, 16}, {-0.1f, -16}, {0.1f, 16}, {0.3f, -16}};
    for (const auto& [x, roll] : strokes) {
        b.push({x, 2.7f, -0.1f}, {0, 0, roll});
        b.box({0, 0, 0}, {0.1f, 0.8f, 0.03f});
        b.pop();
    }
}

void gatePost(ShapeBuilder& b) {
    b.setColor(kPalette.concrete);
    b.block({0, 0.15f, 0}, {0.8f, 0.3f, 0.8f});
    b.setColor(kPalette.white);
    b.block({0, 0.75f, 0}, {0.35f, 0.9f, 0.35f});
    b.setColor(kPalette.darkMetal);
    b.block({0, 1.2f, 0}, {0.25f, 0.05f, 0.25f});
    b.setColor(kPalette.red);
    for (float z : {-0.2f, 0.2f}) b.box({-0.2f, 1.0f, z}, {0.08f, 0.18f, 0.18f});
}

void gateArm(ShapeBuilder& b, float length) {
    b.setColor(kPalette.darkMetal);
    // The dark block lies behind the pivot, from z = -0.7 to 0, so the stripes can start exactly
    // at the origin the arm turns about.
    b.box({0, 0, -0.35f}, {0.3f, 0.3f, 0.7f});
    // About one stripe to a unit of length, stretched to fit, and at least two so that both
    // colours appear: 5.5 gives five stripes of 1.1, 0.8 gives two of 0.4.
    const int stripes = std::max(2, static_cast<int>(length));
    const float w = length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        b.setColor(i % 2 == 0 ? kPalette.red : kPalette.white);
        b.box({0, 0, w * (static_cast<float>(i) + 0.5f)}, {0.12f, 0.14f, w});
    }
}

void signalMast(ShapeBuilder& b, float height) {
    b.setColor(kPalette.concrete);
    b.block({0, 0.25f, 0}, {0.9f, 0.5f, 0.9f});
    b.setColor(kPalette.darkMetal);
    b.frustum({0, 0.5f, 0}, 0.13f, 0.1f, height - 0.5f, 6);
    b.block({0, height, 0}, {0.9f, 0.08f, 0.9f});
    // Rungs up the +Z side, ending short of the platform: a mast 5 high has eight, from 1.2 to
    // 4.35.
    for (float y = 1.2f; y < height - 0.4f; y += 0.45f) b.block({0, y, 0.16f}, {0.4f, 0.05f, 0.05f});
}

void signalHead(ShapeBuilder& b, ShapeBuilder& lamps) {
    b.setColor(Color{0.08f, 0.08f, 0.09f, 1});
    b.box({0, 0, 0}, {0.7f, 0.7f, 0.7f});
    b.setColor(kPalette.white);
    b.box({0, 0, -0.37f}, {0.55f, 0.55f, 0.02f});
    b.box({0, -0.37f, 0}, {0.55f, 0.02f, 0.55f});
    b.setColor(Color{0.08f, 0.08f, 0.09f, 1});
    b.box({0, 0.22f, -0.5f}, {0.5f, 0.05f, 0.3f});
    b.box({0, -0.5f, 0.22f}, {0.5f, 0.3f, 0.05f});
    // Both lamps are always built, as no argument picks one; how the head is turned decides which
    // of them is seen.
    lamps.setColor(Color{1.0f, 0.12f, 0.1f, 1});
    lamps.push({0, 0, -0.4f}, {90, 0, 0});
    lamps.frustum({0, -0.03f, 0}, 0.2f, 0.2f, 0.06f, 10);
    lamps.pop();
    lamps.setColor(Color{0.15f, 1.0f, 0.4f, 1});
    // Needs no turn, since it already looks along Y. It takes up the same span from its plate,
    // 0.37 to 0.43 off the centre, as the red lamp does on -Z.
    lamps.frustum({0, -0.43f, 0}, 0.2f, 0.2f, 0.06f, 10);
}

void junctionBoard(ShapeBuilder& b) {
    b.setColor(kPalette.darkMetal);
    for (float x : {-1.1f, 1.1f}) b.block({x, 1.6f, 0.05f}, {0.12f, 3.2f, 0.12f});
    b.setColor(Color{0.06f, 0.06f, 0.07f, 1});
    b.box({0, 3.1f, 0}, {2.8f, 1.3f, 0.1f});
    b.setColor(kPalette.yellow);
    // Larger than the black panel but with its front 0.02 further back, so from -Z only a yellow
    // rim 0.075 wide remains.
    b.box({0, 3.1f, 0.01f}, {2.95f, 1.45f, 0.08f});
}

void arrow(ShapeBuilder& b, float size) {
    // The arrow spreads over Y and Z and is thin along X. The shaft runs from -0.4 to 0.1 size,
    // where the head takes over up to 0.5 size.
    b.box({0, -0.15f * size, 0}, {0.08f, 0.5f * size, 0.22f * size});
    b.push({0, 0.1f * size, 0}, {0, 0, 0});
    // The head is two flat triangles facing opposite ways, so it can be seen from both sides even
    // when back faces are culled.
    b.triangle({0, 0.4f * size, 0}, {0, 0, 0.3f * size}, {0, 0, -0.3f * size}, {-1, 0, 0});
    b.triangle({0.04f, 0.4f * size, 0}, {0.04f, 0, 0.3f * size}, {0.04f, 0, -0.3f * size}, {1, 0, 0});
    b.pop();
}

void roadCar(ShapeBuilder& b, const Color& body) {
    b.setColor(body);
    b.box({0, 0.7f, 0}, {1.8f, 0.7f, 4.2f});
    b.box({0, 1.3f, -0.3f}, {1.6f, 0.6f, 2.2f});
    b.setColor(Color{0.12f, 0.16f, 0.22f, 1});
    // Wider than the cabin by 0.02 a side but lower and shorter, so the glass shows only as a
    // strip along the flanks.
    b.box({0, 1.3f, -0.3f}, {1.64f, 0.45f, 2.0f});
    b.setColor(Color{0.1f, 0.1f, 0.1f, 1});
    for (float x : {-0.85f, 0.85f}) {
        // Centre height equals radius, so the tyres just touch y = 0.
        for (float z : {-1.35f, 1.35f}) wheel(b, {x, 0.35f, z}, 0.35f, 0.25f);
    }
    b.setColor(Color{1, 0.95f, 0.75f, 1});
    for (float x : {-0.6f, 0.6f}) b.box({x, 0.8f, 2.11f}, {0.35f, 0.15f, 0.04f});
}

void freightTrain(ShapeBuilder& b, float length, const Color& loco, const Color& wagons) {
    const float front = length / 2;
    b.setColor(loco);
    b.box({0, 2.3f, front - 7}, {2.9f, 2.6f, 14});
    b.box({0, 3.9f, front - 2.5f}, {2.9f, 0.7f, 4});
    b.setColor(Color{0.1f, 0.13f, 0.18f, 1});
    b.box({0, 3.2f, front - 0.45f}, {2.5f, 0.8f, 0.12f});
    b.setColor(kPalette.darkMetal);
    b.box({0, 0.9f, 0}, {2.6f, 0.5f, length});
    for (float z = front - 3; z > -front + 1; z -= 7) {
        for (float x : {-0.75f, 0.75f}) wheel(b, {x, 0.5f, z}, 0.5f, 0.2f);
    }
    // Wagons are 12 long and 13 apart, leaving a gap of 1 between them. Length 60 gives three,
    // centred at 13.5, 0.5 and -12.5.
    for (float z = front - 16.5f; z > -front + 5; z -= 13) {
        b.setColor(wagons);
        b.box({0, 2.5f, z}, {2.8f, 2.8f, 12});
        b.setColor(shade(wagons, 0.8f));
        // Five ribs to a wagon, standing 0.03 out of its sides; they are lower than the wagon, so
        // nothing shows on top. The 5.01 guards the last one against rounding.
        for (float dz = -5; dz <= 5.01f; dz += 2.5f) b.box({0, 2.5f, z + dz}, {2.86f, 2.7f, 0.15f});
    }
}

void marker(ShapeBuilder& b, float radius) { b.frustum({0, 0, 0}, radius, radius * 0.92f, 0.06f, 16); }

}  // namespace railhop::content::props
