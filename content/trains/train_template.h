#pragma once

#include <memory>

#include "content/data/train_plan.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
struct Material;
}  // namespace engine

namespace railhop {
class DrivingSession;
}

namespace railhop::content {

// What every train is drawn with: lit vertex colours for bodies, unlit for
// windows and lamps.
struct TrainMaterials {
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> glass;
};

TrainMaterials makeTrainMaterials();

// Metres between the vehicles of a train.
inline constexpr float kCouplingGap = 1.0f;

// Where a train's vehicle stands: its middle, along the train from the
// locomotive's middle (carriages behind, so negative), and its length.
struct VehicleSpot {
    float z = 0;
    float length = 0;
};
std::vector<VehicleSpot> vehicleSpots(const TrainPlan& plan);

// The template of one train, made inactive under `parent`: the locomotive
// named "Engine" with its collider, trigger handler, lights and camera
// anchors, the carriages with their doors and door points, the wheel
// bodies, and the drive (RailVehicle, TrainMovementScript, TrainWheels) on
// the root, tuned from the plan. `crashEffect` is what a crash spawns;
// `session` is the level the train drives in (null in a scene without one).
engine::GameObject& buildTrainTemplate(engine::Scene& scene, engine::Transform* parent, const TrainPlan& plan,
                                       const TrainMaterials& materials, engine::GameObject* crashEffect,
                                       DrivingSession* session);

// The train as it looks, for a scene that only shows it: the same vehicles,
// bodies, wheels and door leaves as its template, standing under `parent`,
// without the drive, physics, lights or camera anchors.
engine::GameObject& buildTrainModel(engine::Scene& scene, engine::Transform* parent, const TrainPlan& plan,
                                    const TrainMaterials& materials);

// The effect a crash spawns at each contact point: sparks and debris.
engine::GameObject& buildCrashEffect(engine::Scene& scene, engine::Transform* parent);

}  // namespace railhop::content
