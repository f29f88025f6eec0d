#pragma once

#include <vector>

#include "content/data/train_plan.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace railhop {
class SelectionTrainScript;
}

namespace railhop::content {

// What the train selection's handler and camera need of the yard.
struct TrainYard {
    std::vector<SelectionTrainScript*> trains;  // train number - 1
    engine::Transform* overview = nullptr;      // a seat over the whole yard
    engine::Transform* turntableCentre = nullptr;
    engine::GameObject* turntableBase = nullptr;
};

// The depot where the train selection's trains stand, each on its own track
// at a buffer stop in front of the engine shed, with the camera's seat and
// look-at point in front of its nose; lamps, a water tower, a turntable,
// trees and hills under a late afternoon sky, and the scene's sun.
TrainYard buildTrainYard(engine::Scene& scene, const std::vector<TrainPlan>& trains);

}  // namespace railhop::content
