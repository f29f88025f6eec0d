#include "content/theme/scenery_builder.h"

#include <cmath>

#include "content/props/props.h"
#include "content/theme/level_site.h"

namespace railhop::content {
namespace {

using engine::Color;
using engine::Vec3;

float distanceFromTrack(const LevelSite& site, const Vec3& at) {
    return site.trackMap.nearest(at.x, at.z, 30).distance;
}

// Calls visit(x, z) over a grid covering the track's surroundings.
template <typename Visit>
void bounds(const LevelSite& site, Visit visit) {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    site.trackMap.forEach([&](const Vec3& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    });
    constexpr float kSpacing = 23;
    for (float x = minX - kTerrainReach; x <= maxX + kTerrainReach; x += kSpacing) {
        for (float z = minZ - kTerrainReach; z <= maxZ + kTerrainReach; z += kSpacing) visit(x, z);
    }
}

void trees(LevelSite& site) {
    const Terrain& terrain = site.terrain;
    const ThemeLook& look = site.look;
    Random& random = site.random;
    bounds(site, [&](float x, float z) {
        const float jx = x + random.range(-8, 8), jz = z + random.range(-8, 8);
        if (!terrain.covers(jx, jz)) return;
        const float d = terrain.trackDistance(jx, jz);
        if (d < 13 || terrain.roadDistance(jx, jz) < 7 || terrain.riverDistance(jx, jz) < 12 ||
            terrain.yardDistance(jx, jz) < 4 || !site.isClear({jx, jz}, 3)) {
            return;
        }
        const float forest =
            0.5f + 0.5f * std::sin(jx / 97.0f + std::cos(jz / 131.0f) * 2.1f) * std::cos(jz / 83.0f - jx / 211.0f);
        // Thin near the line, thickest in the woods, sparser towards the edge.
        const float chance = (0.12f + 0.75f * forest * forest) * (0.5f + 0.5f * smoothstep(13, 60, d)) *
                             (1 - 0.45f * smoothstep(200, kTerrainReach, d));
        const float roll = random.next();
        if (roll > chance) {
            if (roll > 0.985f) {
                const Vec3 at(jx, terrain.height(jx, jz), jz);
                site.place(at, random.range(0, 360), [&](ShapeBuilder& b, ShapeBuilder&) {
                    props::rock(b, random.range(1.2f, 3.2f), look.rock);
                });
            }
            return;
        }
        const Vec3 at(jx, terrain.height(jx, jz) - 0.1f, jz);
        const Color& leaves = look.trees[static_cast<size_t>(random.below(static_cast<int>(look.trees.size())))];
        const float height = random.range(6, 13) * (0.8f + 0.4f * forest);
        const bool pine = forest > 0.55f ? random.next() < 0.75f : random.next() < 0.3f;
        site.place(at, random.range(0, 360), [&](ShapeBuilder& b, ShapeBuilder&) {
            if (pine) {
                props::pineTree(b, height, leaves);
            } else {
                props::roundTree(b, height * 0.85f, leaves);
            }
        });
        if (random.next() < 0.15f) {
            const Vec3 near = at + Vec3(random.range(-4, 4), 0, random.range(-4, 4));
            site.place(near, 0,
                       [&](ShapeBuilder& b, ShapeBuilder&) { props::bush(b, random.range(1.2f, 2.4f), leaves); });
        }
    });
}

}  // namespace

void planVillage(LevelSite& site, const Vec3& centre, int houses, float spread, float yaw) {
    const Color walls[] = {{0.9f, 0.86f, 0.74f, 1},
                           {0.78f, 0.64f, 0.5f, 1},
                           {0.86f, 0.8f, 0.7f, 1},
                           {0.7f, 0.72f, 0.68f, 1},
                           {0.62f, 0.36f, 0.28f, 1}};
    const Color roofs[] = {props::kPalette.roofTile, props::kPalette.slate, {0.35f, 0.22f, 0.16f, 1}};
    Random& random = site.random;
    for (int i = 0; i < houses; ++i) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const Vec3 at = centre + Vec3(random.range(-spread, spread), 0, random.range(-spread, spread));
            if (distanceFromTrack(site, at) < 16 || !site.isClear(flat(at), 7)) continue;
            const Vec3 size(random.range(6, 9), random.range(4, 6), random.range(7, 11));
            site.terrain.addYard(flat(at), 9);
            site.houses.push_back({at, size, yaw + 90.0f * static_cast<float>(random.below(4)), walls[random.below(5)],
                                   roofs[random.below(3)]});
            site.keepClear(at, 9);
            break;
        }
    }
}

void planFarm(LevelSite& site, const Vec3& at, float yaw) { planVillage(site, at, 2, 14, yaw); }

void buildWorld(LevelSite& site) {
    if (!site.dressed) return;
    Terrain& terrain = site.terrain;
    terrain.survey(kTerrainReach);
    for (const HouseSpot& h : site.houses) {
        const Vec3 ground(h.at.x, terrain.height(h.at.x, h.at.z), h.at.z);
        site.place(ground, h.yaw, [&](ShapeBuilder& b, ShapeBuilder& g) {
            props::house(b, g, h.size, h.walls, h.roof, site.look.windows);
        });
        site.lamp(ground + Vec3(0, 3, 0));
    }
    ChunkGrid ground(200);
    terrain.build(ground, site.look);
    ground.emit(site.scene, &site.root->transform(), "Ground", site.kit.scenery);
    ShapeBuilder water;
    terrain.buildWater(water, site.look);
    if (!water.empty()) site.draw(site.object("Water"), water, site.kit.scenery);

    trees(site);
    site.emitMerged();
}

}  // namespace railhop::content
