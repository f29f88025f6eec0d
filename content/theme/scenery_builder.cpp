/*
 * Plans and builds the scenery round a railway line in two phases. While stations are being
 * placed, the planners test spots against the track and record houses, fields and yards in the
 * LevelSite without drawing them. Later buildWorld surveys the terrain, turns those records into
 * shapes, adds ground, water, town, open fields and trees, and emits the merged result. The passes
 * share one random sequence and one set of cleared areas, so changing their order or adding a draw
 * changes what follows.
 */
#include "content/theme/scenery_builder.h"

#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "content/props/props.h"
#include "content/theme/level_site.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Settlement = SceneryLook::Settlement;

float distanceFromTrack(const LevelSite& site, const Vec3& at) {
    return site.trackMap.nearest(at.x, at.z, 30).distance;
}

// Takes one number from the random sequence and returns a reference into the list, which must not
// be empty and must outlive the result.
template <typename T>
const T& pick(Random& random, const std::vector<T>& from) {
    return from[static_cast<size_t>(random.below(static_cast<int>(from.size())))];
}

// Calls visit(x, z) over a grid `spacing` apart covering the track's surroundings.
template <typename Visit>
void bounds(const LevelSite& site, float spacing, Visit visit) {
    // The limits start inside out, so the first track point sets all four. With no points they
    // stay so, and visit is never called.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    site.trackMap.forEach([&](const Vec3& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    });
    for (float x = minX - kTerrainReach; x <= maxX + kTerrainReach; x += spacing) {
        for (float z = minZ - kTerrainReach; z <= maxZ + kTerrainReach; z += spacing) visit(x, z);
    }
}

// Far enough from the line, the roads, the rivers and the yards for something `margin` across.
bool isOpenGround(const LevelSite& site, float x, float z, float fromTrack, float margin) {
    // The margins add up per obstacle: openFields passes 50 and 36, which asks for 50 from the
    // track, 40 from a road, 45 from a river and 36 from a yard.
    const Terrain& t = site.terrain;
    return t.covers(x, z) && t.trackDistance(x, z) >= fromTrack && t.roadDistance(x, z) >= margin + 4 &&
           t.riverDistance(x, z) >= margin + 9 && t.yardDistance(x, z) >= margin && site.isClear({x, z}, margin);
}

void trees(LevelSite& site) {
    const Terrain& terrain = site.terrain;
    const ThemeLook& look = site.look;
    const SceneryLook& land = look.scenery;
    Random& random = site.random;
    // Pines crowd the woods and thin out in the open.
    const float woodsPines = std::min(1.0f, land.pines * 1.5f), openPines = land.pines * 0.6f;
    bounds(site, 23, [&](float x, float z) {
        const float jx = x + random.range(-8, 8), jz = z + random.range(-8, 8);
        if (!terrain.covers(jx, jz)) return;
        const float d = terrain.trackDistance(jx, jz);
        if (d < 13 || terrain.roadDistance(jx, jz) < 7 || terrain.riverDistance(jx, jz) < 12 ||
            terrain.yardDistance(jx, jz) < 4 || !site.isClear({jx, jz}, 3)) {
            return;
        }
        // Waves of different lengths give a value from 0 (open) to 1 (deep woods). It depends on
        // position alone, so neighbouring spots agree and woods form in patches.
        const float forest =
            0.5f + 0.5f * std::sin(jx / 97.0f + std::cos(jz / 131.0f) * 2.1f) * std::cos(jz / 83.0f - jx / 211.0f);
        // Thin near the line, thickest in the woods, sparser towards the edge.
        const float chance = land.woods * (0.12f + 0.75f * forest * forest) * (0.5f + 0.5f * smoothstep(13, 60, d)) *
                             (1 - 0.45f * smoothstep(200, kTerrainReach, d));
        // With woods at 1, the deepest woods give a chance of 0.12 + 0.75 = 0.87 between 60 and
        // 200 from the track, and half that at 13.
        const float roll = random.next();
        // A failed roll is used again: with rocks at 0.02 and cacti at 0.03, above 0.98 gives a
        // rock, 0.95 to 0.98 a cactus, and the rest stays bare.
        if (roll > chance) {
            // Open ground: now and then a rock, or a cactus.
            if (roll > 1 - land.rocks) {
                const Vec3 at(jx, terrain.height(jx, jz), jz);
                site.place(at, random.range(0, 360), [&](ShapeBuilder& b, ShapeBuilder&) {
                    props::rock(b, random.range(1.2f, 3.2f) * (1 + land.dunes / 10), look.rock);
                });
            } else if (roll > 1 - land.rocks - land.cacti) {
                const Vec3 at(jx, terrain.height(jx, jz) - 0.1f, jz);
                const Color& green = pick(random, look.trees);
                const float height = random.range(2.5f, 6.5f);
                const int arms = random.below(4);
                site.place(at, random.range(0, 360),
                           [&](ShapeBuilder& b, ShapeBuilder&) { props::cactus(b, height, green, arms); });
            }
            return;
        }
        const Vec3 at(jx, terrain.height(jx, jz) - 0.1f, jz);
        const Color& leaves = pick(random, look.trees);
        const float height = random.range(6, 13) * (0.8f + 0.4f * forest);
        // With pines at 0.5, a tree is a pine three times in four in the woods, but at 0.3 outside
        // them.
        const bool pine = forest > 0.55f ? random.next() < woodsPines : random.next() < openPines;
        site.place(at, random.range(0, 360), [&](ShapeBuilder& b, ShapeBuilder&) {
            if (pine) {
                props::pineTree(b, height, leaves, land.snow);
            } else {
                props::roundTree(b, height * 0.85f, leaves, land.snow);
            }
        });
        if (random.next() < land.bushes) {
            const Vec3 near = at + Vec3(random.range(-4, 4), 0, random.range(-4, 4));
            site.place(near, 0,
                       [&](ShapeBuilder& b, ShapeBuilder&) { props::bush(b, random.range(1.2f, 2.4f), leaves); });
        }
    });
}

// A field beside a farm, or out in the open.
void planField(LevelSite& site, const Vec2& centre, float yaw) {
    const SceneryLook& land = site.look.scenery;
    const float across = site.random.range(34, 60);
    const Vec2 size(across, site.random.range(40, 70));
    site.fields.push_back({centre, size, yaw, pick(site.random, land.crops)});
    // The cleared circle is slightly smaller than one through the corners: a field of 40 by 60 has
    // a diagonal of 72, so about 32 is cleared while the corners reach 36.
    site.keepClear({centre.x, 0, centre.y}, 0.45f * glm::length(size));
}

// Rows of crop following the ground, in two shades, and a fence round the edge.
void layField(LevelSite& site, const FieldSpot& f) {
    const Terrain& terrain = site.terrain;
    const float c = std::cos(glm::radians(f.yaw)), s = std::sin(glm::radians(f.yaw));
    // Turns field coordinates into world ones, u across the rows and v along them. At yaw 0 they
    // match x and z; at 90, u points to -z and v to +x. The lift of 0.06 keeps the crop from
    // flickering against the ground.
    const auto world = [&](float u, float v) {
        const Vec2 p = f.centre + Vec2(u * c + v * s, -u * s + v * c);
        return Vec3(p.x, terrain.height(p.x, p.y) + 0.06f, p.y);
    };
    constexpr float kRow = 5;
    ShapeBuilder& b = site.scenery({f.centre.x, 0, f.centre.y});
    const float halfU = f.size.x / 2, halfV = f.size.y / 2;
    int row = 0;
    // The last row is cut to fit: 34 across gives six rows of 5 and one of 4. The 0.01 stops
    // rounding from adding a sliver at the edge.
    for (float u = -halfU; u < halfU - 0.01f; u += kRow, ++row) {
        b.setColor(row % 2 == 0 ? f.crop : props::shade(f.crop, 0.84f));
        const float u1 = std::min(u + kRow, halfU);
        for (float v = -halfV; v < halfV - 0.01f; v += kRow) {
            const float v1 = std::min(v + kRow, halfV);
            b.quad(world(u, v), world(u, v1), world(u1, v1), world(u1, v), {0, 1, 0});
        }
    }
    // The fence in short lengths, each standing on the ground at its middle.
    constexpr float kLength = 10;
    for (int side = 0; side < 4; ++side) {
        const bool acrossU = side < 2;
        const float edge = (side % 2 == 0 ? 1.0f : -1.0f) * (acrossU ? halfV : halfU);
        const float half = acrossU ? halfU : halfV;
        for (float t = -half + kLength / 2; t < half; t += kLength) {
            const Vec3 at = acrossU ? world(t, edge) : world(edge, t);
            // A fence runs along its own z, so the two sides that follow u need a quarter turn.
            const float yaw = f.yaw + (acrossU ? 90.0f : 0.0f);
            // Takes off the lift that world() adds for the crop, so the fence starts at ground
            // level.
            site.place(at - Vec3(0, 0.06f, 0), yaw, [&](ShapeBuilder& p, ShapeBuilder&) { props::fence(p, kLength); });
        }
    }
}

// Fields out in the open country, away from the woods.
void openFields(LevelSite& site) {
    const SceneryLook& land = site.look.scenery;
    if (land.fields <= 0) return;
    bounds(site, 75, [&](float x, float z) {
        const float jx = x + site.random.range(-15, 15), jz = z + site.random.range(-15, 15);
        const float d = site.terrain.trackDistance(jx, jz);
        // land.fields is the chance per grid spot, and spots beyond 320 are dropped before that
        // draw. planField clears the ground it takes, so a later spot too close to it fails
        // isOpenGround.
        if (d > 320 || site.random.next() > land.fields || !isOpenGround(site, jx, jz, 50, 36)) return;
        planField(site, {jx, jz}, site.random.range(-20, 20));
    });
}

// The town: blocks of buildings on a grid of streets with traffic lights
// at the corners and lamps along them, filling the land near the line.
void town(LevelSite& site) {
    // Streets follow the block edges, and kStreet is half their width. A lot of 32 can carry up to
    // 32 - 9 - 2 = 21 of building, which leaves 1 between the wall and the edge of the street.
    constexpr float kBlock = 64, kLot = kBlock / 2, kStreet = 4.5f;
    // Beyond this the fog has the town; building it there would only cost memory.
    constexpr float kTownReach = 190;
    const Terrain& terrain = site.terrain;
    const ThemeLook& look = site.look;
    const SceneryLook& land = look.scenery;
    Random& random = site.random;
    std::set<std::pair<int, int>> built;  // blocks by their corner
    bounds(site, kBlock, [&](float x, float z) {
        // floor puts x = -10 in block -1; a plain cast would cut it to 0 and fill that block
        // twice.
        const int bx = static_cast<int>(std::floor(x / kBlock)), bz = static_cast<int>(std::floor(z / kBlock));
        const Vec2 corner(static_cast<float>(bx) * kBlock, static_cast<float>(bz) * kBlock);
        bool any = false;
        for (int lot = 0; lot < 4; ++lot) {
            const Vec2 c =
                corner + Vec2(kLot * (0.5f + static_cast<float>(lot % 2)), kLot * (0.5f + static_cast<float>(lot / 2)));
            const float d = terrain.trackDistance(c.x, c.y);
            if (d > kTownReach || !isOpenGround(site, c.x, c.y, 30, 14)) continue;
            // Tall by the line, lower out at the town's edge.
            const float tall = 1 - smoothstep(60, kTownReach, d);
            const float width = random.range(16, kLot - 2 * kStreet - 2);
            // Close to the line this gives 8 to 52; at kTownReach, where tall is 0, it gives 8 to
            // 18.
            const float height = 8 + random.range(0, 1) * (10 + 34 * tall);
            const Vec3 size(width, height, random.range(16, kLot - 2 * kStreet - 2));
            const Color& walls = pick(random, land.walls);
            const auto seed = static_cast<std::uint32_t>(random.next() * 65536);
            const Vec3 at(c.x, terrain.height(c.x, c.y) - 0.2f, c.y);
            site.place(at, 0, [&](ShapeBuilder& b, ShapeBuilder& g) {
                props::officeBlock(b, g, size, walls, look.windows, seed);
            });
            any = true;
        }
        if (any) built.insert({bx, bz});
    });

    // The streets round the built blocks, each once, with lamps along them
    // and traffic lights at their corners.
    const auto street = [&](Vec2 a, Vec2 b) {
        const Vec2 along = glm::normalize(b - a);
        const Vec2 across(-along.y, along.x);
        const float length = glm::distance(a, b);
        ShapeBuilder& out = site.scenery({(a.x + b.x) / 2, 0, (a.y + b.y) / 2});
        out.setColor(look.road);
        const auto at = [&](Vec2 v) { return Vec3(v.x, terrain.height(v.x, v.y) + 0.05f, v.y); };
        // A street of 64 is laid as eight pieces that follow the ground. A piece with an end
        // within 10 of the track is dropped, which leaves a gap for the line.
        for (float t = 0; t < length - 0.01f; t += 8) {
            const Vec2 p = a + along * t, q = a + along * std::min(t + 8, length);
            if (terrain.trackDistance(p.x, p.y) < 10 || terrain.trackDistance(q.x, q.y) < 10) continue;
            out.quad(at(p - across * kStreet), at(p + across * kStreet), at(q + across * kStreet),
                     at(q - across * kStreet), {0, 1, 0});
        }
        // The lamp's arm (its +X) reaches out over the street.
        const float yaw = glm::degrees(std::atan2(across.y, -across.x));
        // A street of 64 gets lamps at 16 and 48, on one side. Along +x they stand on the +z side,
        // and yaw 90 turns their arm to -z, over the road.
        for (float t = 16; t < length - 8; t += 32) {
            const Vec2 p = a + along * t + across * (kStreet + 0.8f);
            if (terrain.trackDistance(p.x, p.y) < 12) continue;
            site.place({p.x, terrain.height(p.x, p.y), p.y}, yaw,
                       [&](ShapeBuilder& b, ShapeBuilder& g) { props::lampPost(b, g, 6, look.lamp); });
        }
    };
    std::set<std::tuple<int, int, int>> streets;
    std::set<std::pair<int, int>> corners;
    const auto node = [&](int cx, int cz) {
        return Vec2(static_cast<float>(cx) * kBlock, static_cast<float>(cz) * kBlock);
    };
    for (const auto& [bx, bz] : built) {
        // Names the block's four edges by lower corner and direction, 0 along x and 1 along z.
        // Blocks (0,0) and (1,0) both call their shared edge {1,0,1}, so the set lets it through
        // once.
        for (const auto& [cx, cz, dir] : {std::tuple{bx, bz, 0}, std::tuple{bx, bz + 1, 0}, std::tuple{bx, bz, 1},
                                         std::tuple{bx + 1, bz, 1}}) {
            if (streets.insert({cx, cz, dir}).second) street(node(cx, cz), node(cx + 1 - dir, cz + dir));
        }
        for (int k = 0; k < 4; ++k) {
            const int cx = bx + k % 2, cz = bz + k / 2;
            const Vec2 post = node(cx, cz) + Vec2(kStreet + 0.6f);
            // The corner is noted before the distance test, so a neighbouring block does not try
            // it again.
            if (!corners.insert({cx, cz}).second || terrain.trackDistance(post.x, post.y) < 14) continue;
            const bool red = ((cx + cz) & 1) != 0;
            site.place({post.x, terrain.height(post.x, post.y), post.y}, 225,
                       [&](ShapeBuilder& b, ShapeBuilder& g) { props::trafficLight(b, g, red); });
        }
    }
}

// Draws the recorded houses. The height stored with a spot is replaced by the surveyed ground, and
// a look with snow overrides the roof colour chosen while planning.
void buildings(LevelSite& site) {
    const Terrain& terrain = site.terrain;
    const ThemeLook& look = site.look;
    for (const HouseSpot& h : site.houses) {
        const Vec3 ground(h.at.x, terrain.height(h.at.x, h.at.z), h.at.z);
        const Color roof = look.scenery.snow ? *look.scenery.snow : h.roof;
        site.place(ground, h.yaw, [&](ShapeBuilder& b, ShapeBuilder& g) {
            switch (h.kind) {
                case HouseSpot::Kind::House: props::house(b, g, h.size, h.walls, roof, look.windows); break;
                case HouseSpot::Kind::Adobe: props::adobeHouse(b, g, h.size, h.walls, look.windows); break;
                case HouseSpot::Kind::Barn: props::barn(b, h.size, h.walls, roof); break;
            }
        });
        if (h.kind != HouseSpot::Kind::Barn) site.lamp(ground + Vec3(0, 3, 0));
    }
}

}  // namespace

// Tries random spots round the centre and records those that fit. A house is given up after six
// failed tries, so a village can come out smaller than asked. Must run before buildWorld, which
// reads the houses, yards and fields recorded here.
void planVillage(LevelSite& site, const Vec3& centre, int houses, float spread, float yaw) {
    const SceneryLook& land = site.look.scenery;
    if (land.settlement == Settlement::Town) return;  // the town's blocks stand all along the line
    const bool farms = land.settlement == Settlement::Farms;
    const auto kind = land.settlement == Settlement::Adobe ? HouseSpot::Kind::Adobe : HouseSpot::Kind::House;
    Random& random = site.random;
    // Farms stand apart, each with its barn and a field.
    if (farms) houses = std::max(1, houses / 3);
    // For farms the count is now a third, but at least one: 6 gives two, 2 gives one.
    for (int i = 0; i < houses; ++i) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const Vec3 at = centre + Vec3(random.range(-spread, spread), 0, random.range(-spread, spread));
            if (distanceFromTrack(site, at) < 16 || !site.isClear(flat(at), 7)) continue;
            const Vec3 size(random.range(6, 9), random.range(4, 6), random.range(7, 11));
            const float turn = yaw + 90.0f * static_cast<float>(random.below(4));
            site.terrain.addYard(flat(at), 9);
            site.houses.push_back({kind, at, size, turn, pick(random, land.walls), pick(random, land.roofs)});
            site.keepClear(at, 9);
            if (farms) {
                const engine::Quat turned = engine::math::angleAxis(turn, engine::math::kUp);
                const Vec3 barnAt = at + turned * Vec3(14, 0, 0);
                site.terrain.addYard(flat(barnAt), 10);
                site.houses.push_back({HouseSpot::Kind::Barn, barnAt, Vec3(9, 6, 14), turn, pick(random, land.roofs),
                                       pick(random, land.roofs)});
                site.keepClear(barnAt, 10);
                // A field reaches at most 35 from its centre towards the house, so 48 leaves at
                // least 13 between its edge and the middle of the house.
                const Vec3 fieldAt = at + turned * Vec3(0, 0, -48);
                if (land.fields > 0 && distanceFromTrack(site, fieldAt) > 40) planField(site, flat(fieldAt), turn);
            }
            break;
        }
    }
}

// The count of two becomes a single farm in a Farms look and nothing in a Town look; other looks
// get up to two houses.
void planFarm(LevelSite& site, const Vec3& at, float yaw) { planVillage(site, at, 2, 14, yaw); }

void buildWorld(LevelSite& site) {
    Terrain& terrain = site.terrain;
    // Comes before the passes below, which ask the terrain for heights and distances. The planners
    // have added their yards by now.
    terrain.survey(kTerrainReach);
    buildings(site);
    ChunkGrid ground(200);
    terrain.build(ground, site.look);
    ground.emit(site.scene, &site.root->transform(), "Ground", site.kit.scenery, 0, false);
    ShapeBuilder water;
    terrain.buildWater(water, site.look);
    if (!water.empty()) site.draw(site.object("Water"), water, site.kit.scenery);

    if (site.look.scenery.settlement == Settlement::Town) town(site);
    // Adds to site.fields, so it must come before the loop that lays them. The trees come after
    // both and keep out of the ground the fields cleared.
    openFields(site);
    for (const FieldSpot& f : site.fields) layField(site, f);
    trees(site);
    // Last, so that the shapes gathered by the passes above are included.
    site.emitMerged();
}

}  // namespace railhop::content
