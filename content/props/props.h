#pragma once

#include <cstdint>
#include <optional>

#include "content/props/shape_builder.h"
#include "engine/core/math.h"

// The low-poly pieces of the world. Each adds itself to a ShapeBuilder in
// the builder's current frame, standing on y = 0 and facing +Z, so that
// scenery can be merged into a few big meshes.
namespace railhop::content::props {

struct Palette {
    engine::Color wood{0.45f, 0.31f, 0.2f, 1};
    engine::Color darkWood{0.3f, 0.2f, 0.13f, 1};
    engine::Color metal{0.55f, 0.57f, 0.6f, 1};
    engine::Color darkMetal{0.22f, 0.23f, 0.25f, 1};
    engine::Color white{0.93f, 0.93f, 0.9f, 1};
    engine::Color red{0.8f, 0.12f, 0.1f, 1};
    engine::Color yellow{0.95f, 0.75f, 0.15f, 1};
    engine::Color concrete{0.62f, 0.61f, 0.58f, 1};
    engine::Color brick{0.62f, 0.3f, 0.22f, 1};
    engine::Color roofTile{0.42f, 0.17f, 0.14f, 1};
    engine::Color slate{0.27f, 0.29f, 0.33f, 1};
};

inline constexpr Palette kPalette{};

// The colour darkened (f < 1) or lightened, its alpha kept.
inline engine::Color shade(const engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Nature; `snow`, when given, lies on the branches.
void pineTree(ShapeBuilder& b, float height, const engine::Color& leaves,
              const std::optional<engine::Color>& snow = std::nullopt);
void roundTree(ShapeBuilder& b, float height, const engine::Color& leaves,
               const std::optional<engine::Color>& snow = std::nullopt);
void bush(ShapeBuilder& b, float size, const engine::Color& leaves);
void rock(ShapeBuilder& b, float size, const engine::Color& color);
// A saguaro: a trunk and up to two arms (`arms` picks which).
void cactus(ShapeBuilder& b, float height, const engine::Color& color, int arms);

// Buildings; `windows` receives the panes, drawn unlit so that they glow.
void house(ShapeBuilder& b, ShapeBuilder& windows, engine::Vec3 size, const engine::Color& walls,
           const engine::Color& roof, const engine::Color& pane);
// A flat-roofed house of sun-dried brick, with a parapet and roof beams.
void adobeHouse(ShapeBuilder& b, ShapeBuilder& windows, engine::Vec3 size, const engine::Color& walls,
                const engine::Color& pane);
void barn(ShapeBuilder& b, engine::Vec3 size, const engine::Color& walls, const engine::Color& roof);
// A town block's building: walls of `size` with a band of windows on every
// floor of every face, lit (into `windows`) or dark as `seed` picks, and a
// flat roof with its plant room.
void officeBlock(ShapeBuilder& b, ShapeBuilder& windows, engine::Vec3 size, const engine::Color& walls,
                 const engine::Color& pane, std::uint32_t seed);
// Traffic lights on a pole, the head facing -Z; `red` lights the red lamp, else the green.
void trafficLight(ShapeBuilder& b, ShapeBuilder& lamps, bool red);
void stationBuilding(ShapeBuilder& b, ShapeBuilder& windows, float length, const engine::Color& pane);
void canopy(ShapeBuilder& b, float length, float depth);
void bench(ShapeBuilder& b);
void lampPost(ShapeBuilder& b, ShapeBuilder& glow, float height, const engine::Color& light);
void fence(ShapeBuilder& b, float length);
void telegraphPole(ShapeBuilder& b);
// A name board on two posts, its face towards -X (the track on the left).
void nameBoard(ShapeBuilder& b, float width);

// The line.
void bufferStop(ShapeBuilder& b);
void roadBlocker(ShapeBuilder& b, float width);
void signPost(ShapeBuilder& b, float height);
void crossbuck(ShapeBuilder& b);
void hornBoard(ShapeBuilder& b);
// The gate's post; its arm is its own object (it swings).
void gatePost(ShapeBuilder& b);
// An arm from its pivot along +Z, `length` long, striped.
void gateArm(ShapeBuilder& b, float length);
void signalMast(ShapeBuilder& b, float height);
// The signal's head, about its pivot: red lamp facing -Z, green lamp facing -Y.
void signalHead(ShapeBuilder& b, ShapeBuilder& lamps);
// The junction board's frame; the arrows are their own objects.
void junctionBoard(ShapeBuilder& b);
// An arrow in the XY plane pointing +Y, for the board's face.
void arrow(ShapeBuilder& b, float size);

// Vehicles.
void roadCar(ShapeBuilder& b, const engine::Color& body);
// A freight locomotive and its wagons, `length` long in all, nose at +Z.
void freightTrain(ShapeBuilder& b, float length, const engine::Color& loco, const engine::Color& wagons);

// A shallow disc on the ground (station stop marker).
void marker(ShapeBuilder& b, float radius);

}  // namespace railhop::content::props
