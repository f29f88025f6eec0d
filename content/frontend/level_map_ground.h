#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace railhop::content {

// The level map lies in the XY plane, seen from -Z: a long strip of ground
// from kMapWest to kMapEast with the five themes' places along it (the green
// island by night, the desert, the snow, the city, the village by day) and
// the railway winding through the 50 stations.
inline constexpr float kMapWest = -45;
inline constexpr float kMapEast = 215;
inline constexpr float kMapSouth = -9;
inline constexpr float kMapNorth = 11;

// Where the marker of each level stands on the map, level 1 first.
std::vector<engine::Vec2> levelMarkerPlaces();

// The ground, its scenery and the railway through `stations`, as one flat
// mesh drawn behind everything else at depth `z`.
engine::GameObject& buildLevelMapGround(engine::Scene& scene, engine::Transform* parent,
                                        const std::vector<engine::Vec2>& stations, float z);

}  // namespace railhop::content
