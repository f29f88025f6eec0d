/*
 * Checks the terrain against answers worked out by simpler means. Track lines are sampled into
 * points and put in a TrackMap, a Terrain is built on that map, and survey() has to run before the
 * ground can be queried; yards, roads and rivers are added before the survey. Distances are
 * compared with a plain search over the track points, and heights with sums based on the track's
 * own height.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/world/terrain.h"

namespace railhop::content::test {
namespace {

using engine::Vec3;

// How far from the track each survey goes. Ground further out is expected not to be covered.
constexpr float kReach = 420;
// The ground lies this far below the track points, so each expected height starts from the track
// height minus 0.7.
constexpr float kRailAboveGround = 0.7f;

// Points every `step` metres along a curve given by its arc length.
std::vector<Vec3> along(float length, float step, const std::function<Vec3(float)>& at) {
    std::vector<Vec3> points;
    // Both ends are included when the step divides the length: 1000 by 5 gives 201 points.
    for (float s = 0; s <= length; s += step) points.push_back(at(s));
    return points;
}

TrackMap mapOf(const std::vector<std::vector<Vec3>>& lines) {
    TrackMap map;
    for (const auto& line : lines) {
        for (const Vec3& p : line) map.add(p);
    }
    return map;
}

struct Shape {
    const char* name;
    std::vector<std::vector<Vec3>> lines;
};

// Lines the nearest-point sweeps find hard: points closer together than the
// grid, curves whose nearest point changes between neighbouring nodes, lines
// that cross, and one whose inside is nearly equidistant.
std::vector<Shape> shapes() {
    // The angle is s / radius, which makes s the length along the circle. At radius 150 a full
    // turn is about 942, so a line of 880 leaves a gap of some 62. The inner function copies its
    // values because it outlives this call.
    const auto arc = [](float centreX, float radius, float climb) {
        return [=](float s) {
            return Vec3(centreX + radius * std::cos(s / radius), climb * s, radius * std::sin(s / radius));
        };
    };
    // The diagonal's direction (0.6, 0.8) has length 1 in plan, so s is still a distance there.
    // Its odd offsets keep the points off round coordinates.
    return {
        {"straight", {along(1000, 5, [](float s) { return Vec3(0, 0, s); })}},
        {"diagonal, climbing",
         {along(2000, 5, [](float s) { return Vec3(0.6f * s + 1.7f, 0.01f * s, 0.8f * s - 3.1f); })}},
        {"nearly a loop", {along(880, 3, arc(0, 150, 0))}},
        {"two bends, climbing", {along(300, 2, arc(0, 200, 0.02f)), along(300, 2, arc(-400, 200, 0.03f))}},
        {"a crossing line",
         {along(1000, 5, [](float s) { return Vec3(0, 0, s); }),
          along(520, 5, [](float s) { return Vec3(s - 256.7f, 1, 507.7f); })}},
    };
}

TEST(TerrainTest, EveryGroundPointKnowsHowFarAndHowHighTheNearestTrackPointIs) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const TrackMap map = mapOf(shape.lines);
        Terrain terrain(map, 1);
        terrain.survey(kReach);
        int checked = 0;
        // The grid's nodes lie on whole multiples of its cell; between them the
        // fields are interpolated as the ground is.
        for (float x = -1400; x <= 2000; x += Terrain::kCell * 3) {
            for (float z = -1400; z <= 2400; z += Terrain::kCell * 3) {
                // The plain search that the survey is measured against: it visits every track
                // point, and 1e9 stands for none found yet.
                float nearest = 1e9f, height = 0;
                for (const Vec3& p : map.points()) {
                    const float d = std::hypot(p.x - x, p.z - z);
                    if (d < nearest) {
                        nearest = d;
                        height = p.y;
                    }
                }
                if (nearest > kReach) {
                    EXPECT_FALSE(terrain.covers(x, z)) << x << ", " << z;
                    continue;
                }
                ASSERT_NEAR(terrain.trackDistance(x, z), nearest, 1e-3f) << x << ", " << z;
                // The water lies 4.8 below the ground at the nearest track point, so a track at
                // height 1 gives 1 - 0.7 - 4.8 = -4.5.
                EXPECT_NEAR(terrain.waterLevel(x, z), height - kRailAboveGround - 4.8f, 1e-3f) << x << ", " << z;
                ++checked;
            }
        }
        // Without this, a survey tested only at points out of reach would pass with no distance
        // compared.
        EXPECT_GT(checked, 500);
    }
}

TEST(TerrainTest, TheGroundLiesUnderTheRailsAndFollowsTheirClimb) {
    const TrackMap map = mapOf({along(1000, 5, [](float s) { return Vec3(0, 0.03f * s, s); })});
    Terrain terrain(map, 7);
    terrain.survey(kReach);
    // 333 falls between the track points at 330 and 335, so the climb must be followed there too:
    // 9.99 - 0.7 = 9.29.
    for (float z : {0.0f, 333.0f, 1000.0f}) {
        EXPECT_NEAR(terrain.height(0, z), 0.03f * z - kRailAboveGround, 0.05f) << z;
        EXPECT_NEAR(terrain.waterLevel(3, z), 0.03f * z - kRailAboveGround - 4.8f, 0.05f) << z;
    }
    EXPECT_TRUE(terrain.covers(kReach - 20, 500));
    EXPECT_FALSE(terrain.covers(kReach + 20, 500));
    // Out at the edge the ground rises to a ridge.
    EXPECT_GT(terrain.height(kReach - 5, 500), terrain.height(0, 500) + 30);
}

TEST(TerrainTest, YardsAndRoadsAreLevelAndRiversRunInAValley) {
    const TrackMap map = mapOf({along(1000, 5, [](float s) { return Vec3(0, 2, s); })});
    Terrain terrain(map, 3);
    terrain.addYard({150, 200}, 9);
    terrain.addRoad({{-300, 600}, {300, 600}, 3.5f});
    terrain.addRiver({{-360, 850}, {360, 850}, 12});
    terrain.survey(kReach);
    const float base = 2 - kRailAboveGround;
    EXPECT_FLOAT_EQ(terrain.height(150, 200), base);
    // This point is about 5.3 from the yard's centre, still inside its 9, so it has to be exactly
    // level as well.
    EXPECT_FLOAT_EQ(terrain.height(153.5f, 204), base);
    EXPECT_FLOAT_EQ(terrain.height(180, 600), base);
    EXPECT_FLOAT_EQ(terrain.height(-250, 600), base);
    // The base is 1.3, so the river bed must be at -5.2 or lower.
    EXPECT_LE(terrain.height(200, 850), base - 6.5f);
    EXPECT_LE(terrain.height(-300, 850), base - 6.5f);
    EXPECT_LT(terrain.yardDistance(150, 200), 0);
    // Distance counts from the river's edge and not its middle line: 900 - 850 = 50, less the 12
    // given for the river, is 38.
    EXPECT_NEAR(terrain.riverDistance(0, 900), 38, 1e-3f);
}

TEST(TerrainTest, BeforeItsSurveyOrWithoutTrackNoGroundIsCovered) {
    const TrackMap none;
    Terrain terrain(none, 1);
    EXPECT_FALSE(terrain.covers(0, 0));
    // A survey of an empty map must finish and leave the ground uncovered, with height falling
    // back to 0.
    terrain.survey(kReach);
    EXPECT_FALSE(terrain.covers(0, 0));
    EXPECT_FLOAT_EQ(terrain.height(0, 0), 0);
}

TEST(TrackMapTest, FindsTheNearestPointWithinReachAndKeepsThemInOrder) {
    TrackMap map;
    const std::vector<Vec3> points = {{0, 1, 0}, {0, 2, 35}, {80, 3, 35}, {-200, 4, -90}};
    for (const Vec3& p : points) map.add(p);
    EXPECT_EQ(map.points(), points);
    // The point (80, 35) is 10 and 5 away, about 11.2 in all, while (0, 35) is over 70 away and
    // out of reach.
    const TrackMap::Nearest near = map.nearest(70, 30, 50);
    EXPECT_FLOAT_EQ(near.distance, std::hypot(10.0f, 5.0f));
    EXPECT_FLOAT_EQ(near.height, 3);
    // The nearest point is exactly 50 away, so a reach of 49 misses it and 51 finds it. A distance
    // of 1e9 means that nothing was found.
    EXPECT_FLOAT_EQ(map.nearest(-150, -90, 49).distance, 1e9f) << "beyond reach";
    EXPECT_FLOAT_EQ(map.nearest(-150, -90, 51).height, 4);
}

}  // namespace
}  // namespace railhop::content::test
