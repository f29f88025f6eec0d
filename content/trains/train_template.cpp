#include "content/trains/train_template.h"

#include <string>

#include <fmt/format.h>

#include "content/trains/train_look.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "game/train/train_collision_handler.h"
#include "game/train/train_movement_script.h"
#include "game/train/train_wheels.h"
#include "game/train/train_wheels_script.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using engine::Vec3;

// Metres from a vehicle's end to the middle of its bogie.
constexpr float kBogieInset = 3.0f;
constexpr float kAxleSpread = 1.1f;
constexpr float kWheelGauge = 0.75f;
constexpr float kPlatformHeight = 0.9f;

GameObject& child(engine::Scene& scene, GameObject& parent, std::string name, const Vec3& at = Vec3(0)) {
    GameObject& o = scene.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(at);
    return o;
}

void addRenderer(engine::Scene& scene, GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
    if (mesh->positions.empty()) return;
    child(scene, parent, name).addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

void placeAnchor(GameObject& o, const AnchorPlan& a) {
    o.transform().setLocalPosition(a.position);
    if (a.looks) {
        o.transform().setLocalRotation(engine::math::lookRotation(a.lookAt - a.position));
    } else {
        o.transform().setLocalEulerAngles(a.rotation);
    }
}

// Steel wheels on steel rails: a train let go of coasts a long way, but
// comes to rest in the end instead of creeping on for ever.
constexpr float kRollingResistance = 0.004f;

engine::RigidBody& addBody(GameObject& o, float mass, float drag) {
    engine::RigidBody& body = o.addComponent<engine::RigidBody>();
    body.mass = mass;
    body.drag = drag;
    body.rollingResistance = kRollingResistance;
    return body;
}

}  // namespace

TrainMaterials makeTrainMaterials() {
    TrainMaterials m;
    m.body = std::make_shared<engine::Material>(engine::Material{.name = "train body"});
    m.glass = std::make_shared<engine::Material>(engine::Material{.name = "train glass", .lit = false});
    return m;
}

std::vector<VehicleSpot> vehicleSpots(const TrainPlan& plan) {
    std::vector<VehicleSpot> spots{{0, plan.engineLength}};
    float back = -plan.engineLength / 2;
    for (int i = 0; i < plan.carriages; ++i) {
        back -= kCouplingGap;
        spots.push_back({back - plan.carriageLength / 2, plan.carriageLength});
        back -= plan.carriageLength;
    }
    return spots;
}

GameObject& buildCrashEffect(engine::Scene& scene, engine::Transform* parent) {
    GameObject& effect = scene.createObject("CrashEffect", parent);
    engine::ParticleBurst& sparks = effect.addComponent<engine::ParticleBurst>();
    sparks.count = 70;
    sparks.speed = 9;
    sparks.lifetime = 1.6f;
    sparks.startSize = 0.5f;
    sparks.endSize = 0.15f;
    sparks.startColor = {1.0f, 0.78f, 0.3f, 1};
    sparks.endColor = {0.3f, 0.3f, 0.32f, 0};
    sparks.destroyWhenDone = true;
    return effect;
}

GameObject& buildTrainTemplate(engine::Scene& scene, engine::Transform* parent, const TrainPlan& plan,
                               const TrainMaterials& materials, GameObject* crashEffect, DrivingSession* session) {
    GameObject& root = scene.createObject(fmt::format("Train{}", plan.number), parent);
    root.setActive(false);

    ShapeBuilder body, glass;
    locomotiveBody(body, glass, plan);
    const auto locoBody = std::make_shared<engine::Mesh>(body.take());
    const auto locoGlass = std::make_shared<engine::Mesh>(glass.take());
    carriageBody(body, glass, plan);
    const auto carBody = std::make_shared<engine::Mesh>(body.take());
    const auto carGlass = std::make_shared<engine::Mesh>(glass.take());
    trainWheel(body, plan);
    const auto wheelMesh = std::make_shared<engine::Mesh>(body.take());
    doorLeaf(body, plan);
    const auto leafMesh = std::make_shared<engine::Mesh>(body.take());

    TrainMovementScript& drive = root.addComponent<TrainMovementScript>();
    drive._session = session;
    drive._iConstantForMoveVelocity = plan.torque;
    drive._fMaxSpeedOfTrain = plan.topSpeed;
    drive._fDoorOpenXVal = plan.doorSideways;
    drive._fDoorOpenZVal = plan.doorAlong;
    drive.doorOpenTimer = plan.doorSeconds;
    TrainWheels& wheels = root.addComponent<TrainWheels>();

    const std::vector<VehicleSpot> spots = vehicleSpots(plan);
    int wheelNumber = 0;
    for (size_t v = 0; v < spots.size(); ++v) {
        const VehicleSpot& spot = spots[v];
        const bool engine = v == 0;
        GameObject& car = child(scene, root, engine ? "Engine" : fmt::format("Carriage{}", v), {0, 0, spot.z});
        engine::RigidBody& carBodyPhysics = addBody(car, engine ? plan.engineMass : plan.carriageMass, plan.drag);
        drive._rigidBodiesToRemoveConsrtrain.push_back(&carBodyPhysics);
        auto& collider = car.addComponent<engine::BoxCollider>(engine ? plan.engineColliderSize
                                                                      : Vec3(kTrainWidth, 2.9f, spot.length));
        collider.setCenter(engine ? plan.engineColliderCenter : Vec3(0, kFloorHeight + 1.45f, 0));
        TrainCollisionHandler& handler = car.addComponent<TrainCollisionHandler>();
        handler._session = session;
        handler.IsEngine = engine;
        handler._Particle = crashEffect;
        addRenderer(scene, car, "Body", engine ? locoBody : carBody, materials.body);
        addRenderer(scene, car, "Glass", engine ? locoGlass : carGlass, materials.glass);

        if (engine) {
            drive._EngineRigidBody = &carBodyPhysics;
            drive._scrEngineColliderScript = &handler;
            int n = 0;
            for (const TrainLightPlan& l : plan.lights) {
                engine::Light& light =
                    child(scene, car, fmt::format("TrainLight{}", ++n), l.position).addComponent<engine::Light>();
                light.type = engine::LightType::Point;
                light.color = l.color;
                light.intensity = l.intensity;
                light.range = l.range;
                drive._TrainLights.push_back(&light);
            }
            placeAnchor(child(scene, car, "DriverView"), plan.driverView);
            placeAnchor(child(scene, car, "FreeHandDriverView"), plan.freeHandView);
            placeAnchor(child(scene, car, "TrainFullView"), plan.trainFullView);
        } else {
            const float side = kTrainWidth / 2 + 0.03f;
            const float y = kFloorHeight + kDoorHeight / 2 + 0.05f;
            const float half = kDoorLeafWidth / 2;
            for (float z : plan.doorPositions) {
                Doors doors;
                const auto leaf = [&](const char* name, float x, float dz) {
                    GameObject& o = child(scene, car, name, {x, y, z + dz});
                    o.addComponent<engine::MeshRenderer>(leafMesh, materials.body);
                    return &o;
                };
                doors._DoorLF = leaf("DoorLF", -side, half);
                doors._DoorLB = leaf("DoorLB", -side, -half);
                doors._DoorRF = leaf("DoorRF", side, half);
                doors._DoorRB = leaf("DoorRB", side, -half);
                drive._CompartmentDoors.push_back(doors);
                const float out = kTrainWidth / 2 + plan.doorPointOut;
                drive._LeftSideDoorPoints.push_back(&child(scene, car, "LeftDoorPoint", {-out, kPlatformHeight, z}));
                drive._RightSideDoorPoints.push_back(&child(scene, car, "RightDoorPoint", {out, kPlatformHeight, z}));
            }
        }

        // Two wheel bodies per vehicle, one under each bogie, front first;
        // the locomotive's two drive the train.
        for (float bogie : {spot.length / 2 - kBogieInset, -(spot.length / 2 - kBogieInset)}) {
            GameObject& w =
                child(scene, root, fmt::format("Wheel{}", wheelNumber++), {0, plan.wheelRadius, spot.z + bogie});
            engine::RigidBody& wheelBody = addBody(w, plan.wheelMass, 0);
            w.addComponent<engine::SphereCollider>(plan.wheelRadius);
            w.addComponent<TrainWheelsScript>()._session = session;
            TrainCollisionHandler& wheelHandler = w.addComponent<TrainCollisionHandler>();
            wheelHandler._session = session;
            wheelHandler._Particle = crashEffect;
            if (engine) drive._WheelRigidBodys.push_back(&wheelBody);
            for (float axle : {kAxleSpread, -kAxleSpread}) {
                for (float x : {-kWheelGauge, kWheelGauge}) {
                    GameObject& visible = child(scene, car, "VisibleWheel", {x, plan.wheelRadius, bogie + axle});
                    visible.addComponent<engine::MeshRenderer>(wheelMesh, materials.body);
                    wheels._WheelColliders.push_back(&w.transform());
                    wheels._Wheels.push_back(&visible.transform());
                }
            }
        }
    }
    root.addComponent<engine::RailVehicle>();
    return root;
}

}  // namespace railhop::content
