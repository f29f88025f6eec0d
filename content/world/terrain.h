#pragma once

#include <cstdint>
#include <vector>

#include "content/data/theme_plan.h"
#include "content/world/chunk_grid.h"
#include "content/world/track_map.h"

namespace railhop::content {

// The ground of a level: flat where the track, roads and yards are, rolling
// hills further out, rising to a ring of ridges at the edge, and a river
// valley under each bridge.
class Terrain {
public:
    struct Line {
        engine::Vec2 a, b;  // ends, on the ground plane (x, z)
        float halfWidth = 0;
        // From its edge; negative inside.
        float distance(engine::Vec2 p) const;
    };

    Terrain(const TrackMap& track, std::uint32_t seed);

    // How the land beyond the line lies: `relief` scales the rolling hills,
    // `dunes` is the height of sand dunes' crests (0: none). Before the survey.
    void setLand(float relief, float dunes) {
        relief_ = relief;
        dunes_ = dunes;
    }

    void addRoad(const Line& road) { roads_.push_back(road); }
    void addRiver(const Line& river) { rivers_.push_back(river); }
    // Keeps the ground level (at the track's height) within `radius` of the point.
    void addYard(engine::Vec2 centre, float radius) { yards_.push_back({centre, centre, radius}); }

    // Works out the heights over the ground within `reach` of the track.
    void survey(float reach);

    float height(float x, float z) const;
    float trackDistance(float x, float z) const;
    float roadDistance(float x, float z) const;
    float riverDistance(float x, float z) const;
    float yardDistance(float x, float z) const;
    // The water level of the river nearest to the point.
    float waterLevel(float x, float z) const;
    bool covers(float x, float z) const;

    // Ground cells into `grid`, coloured from the look.
    void build(ChunkGrid& grid, const ThemeLook& look) const;
    // The rivers' water surfaces.
    void buildWater(ShapeBuilder& b, const ThemeLook& look) const;

    static constexpr float kCell = 10;

private:
    float rawHeight(float x, float z, float trackDistance, float trackHeight, float flat, float river) const;
    // Lowers the nodes within `radius` of the lines' edges to their distance from them.
    void stamp(std::vector<float>& field, const std::vector<Line>& lines, float radius) const;
    std::vector<int> nearestTrackPoints(const std::vector<engine::Vec3>& points) const;
    float noise(float x, float z) const;
    // 0 in the troughs to 1 on the crests: long windward slopes, short steep lee faces.
    float dune(float x, float z) const;
    static float lineDistance(const std::vector<Line>& lines, float x, float z);
    float at(const std::vector<float>& grid, float x, float z) const;
    size_t index(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
    }
    float nodeX(int column) const { return originX_ + static_cast<float>(column) * kCell; }
    float nodeZ(int row) const { return originZ_ + static_cast<float>(row) * kCell; }

    const TrackMap& track_;
    std::uint32_t seed_;
    float relief_ = 1;
    float dunes_ = 0;
    std::vector<Line> roads_, rivers_, yards_;
    float originX_ = 0, originZ_ = 0;
    int columns_ = 0, rows_ = 0;
    float reach_ = 0;
    // Per grid node: the ground's height, and the distance to and the height of the nearest track point.
    std::vector<float> heights_, distances_, trackHeights_;
};

}  // namespace railhop::content
