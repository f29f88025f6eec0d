#pragma once

#include <vector>

#include "content/data/level_plan.h"
#include "content/data/theme_plan.h"
#include "content/theme/world_kit.h"
#include "game/train/station_characters.h"

namespace engine {
class Collider;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace railhop {
class TrackChangeHandler;
}

namespace railhop::content {

// What the gameplay manager of the scene needs to know of a level, in the
// order the train meets it.
struct LevelObjects {
    engine::GameObject* root = nullptr;  // "Level" + number
    std::vector<TrackChangeHandler*> junctions;
    std::vector<engine::Collider*> stationTriggers;
    std::vector<engine::GameObject*> roadBlockers;
    std::vector<StationCharacters> passengers;
};

// Builds the level being played under `parent`: its LevelData and
// TrainPos, the opening shots, the track with its junctions, the stations,
// signs, horn zones and crossings, signals, bridge and tutorial points, and
// the world around it all (ground, river, trees, settlements, platforms,
// the track bed).
LevelObjects buildLevel(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan, const ThemeLook& look,
                        WorldKit& kit);

// The object "Level" + number alone: what a scene holds of a level it does
// not play, for the level enabler to switch off.
engine::GameObject& buildLevelRoot(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan);

}  // namespace railhop::content
