/*
 * Turns a train plan into a tree of scene objects, either a playable template or a model that is
 * only looked at. Both ways fill a TrainParts and pass it to addVehicles, which takes the places
 * from vehicleSpots and builds the vehicles front to back. The drive pointer in TrainParts is the
 * switch: when it is null, the steps for physics, scripts, lights and anchors are left out. When
 * it is set, those steps also register what they make in the lists of TrainMovementScript and
 * TrainWheels, so the order of building is the order of those lists.
 */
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
// Half the distance between the wheels of an axle, measured from the vehicle's centre line.
constexpr float kWheelGauge = 0.75f;
constexpr float kPlatformHeight = 0.9f;

GameObject& child(engine::Scene& scene, GameObject& parent, std::string name, const Vec3& at = Vec3(0)) {
    GameObject& o = scene.createObject(std::move(name), &parent.transform());
    o.transform().setLocalPosition(at);
    return o;
}

// The mesh gets a child object of its own. An empty mesh gets no object at all, so a look without
// windows has no "Glass" child to find. The pointer itself must not be null, as it is read before
// anything else.
void addRenderer(engine::Scene& scene, GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
    if (mesh->positions.empty()) return;
    child(scene, parent, name).addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

void placeAnchor(GameObject& o, const AnchorPlan& a) {
    o.transform().setLocalPosition(a.position);
    // Both points are in the parent's space, so their difference is a local direction: from (0, 3,
    // 0) to (0, 3, 10) it is (0, 0, 10), straight ahead. They must differ, or there is no
    // direction to turn to.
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

struct TrainMeshes {
    std::shared_ptr<engine::Mesh> locoBody, locoGlass, carBody, carGlass, wheel, leaf;
};

// One pair of builders serves all the shapes in turn, which relies on take() leaving a builder
// empty for the next one. The meshes are made once per train and shared: all its carriages draw
// the same carBody, and all its visible wheels the same wheel.
TrainMeshes makeTrainMeshes(const TrainPlan& plan) {
    TrainMeshes m;
    ShapeBuilder body, glass;
    locomotiveBody(body, glass, plan);
    m.locoBody = std::make_shared<engine::Mesh>(body.take());
    m.locoGlass = std::make_shared<engine::Mesh>(glass.take());
    carriageBody(body, glass, plan);
    m.carBody = std::make_shared<engine::Mesh>(body.take());
    m.carGlass = std::make_shared<engine::Mesh>(glass.take());
    trainWheel(body, plan);
    m.wheel = std::make_shared<engine::Mesh>(body.take());
    doorLeaf(body, plan);
    m.leaf = std::make_shared<engine::Mesh>(body.take());
    return m;
}

// Copies the tuning only. The drive's lists of lights, doors and bodies are filled later, while
// the vehicles are built.
TrainMovementScript& addDrive(GameObject& root, const TrainPlan& plan, DrivingSession* session) {
    TrainMovementScript& drive = root.addComponent<TrainMovementScript>();
    drive._session = session;
    drive._iConstantForMoveVelocity = plan.torque;
    drive._fMaxSpeedOfTrain = plan.topSpeed;
    drive._fDoorOpenXVal = plan.doorSideways;
    drive._fDoorOpenZVal = plan.doorAlong;
    drive.doorOpenTimer = plan.doorSeconds;
    return drive;
}

// What the parts of one train are made from and hung on while it is built.
// A model, which only shows the train, has no drive: no physics, no
// scripts, no lights or camera anchors.
struct TrainParts {
    engine::Scene& scene;
    const TrainPlan& plan;
    const TrainMaterials& materials;
    const TrainMeshes meshes;
    GameObject* crashEffect;
    DrivingSession* session;
    GameObject& root;
    TrainMovementScript* drive;
    // Set and null together with drive: addWheels uses it after checking only that a wheel body
    // was made, which depends on drive.
    TrainWheels* wheels;
    // Runs on through the whole train, so the names stay distinct: Wheel0 and Wheel1 belong to the
    // locomotive, Wheel2 and Wheel3 to the first carriage.
    int wheelNumber;
};

// Needs a drive, which it uses unchecked; addVehicle calls it only when there is one. Names count
// from 1, and the drive keeps plain pointers to the lights.
void addLights(TrainParts& t, GameObject& loco) {
    int n = 0;
    for (const TrainLightPlan& l : t.plan.lights) {
        engine::Light& light =
            child(t.scene, loco, fmt::format("TrainLight{}", ++n), l.position).addComponent<engine::Light>();
        light.type = engine::LightType::Point;
        light.color = l.color;
        light.intensity = l.intensity;
        light.range = l.range;
        t.drive->_TrainLights.push_back(&light);
    }
}

void addCameraAnchors(TrainParts& t, GameObject& loco) {
    placeAnchor(child(t.scene, loco, "DriverView"), t.plan.driverView);
    placeAnchor(child(t.scene, loco, "FreeHandDriverView"), t.plan.freeHandView);
    placeAnchor(child(t.scene, loco, "TrainFullView"), t.plan.trainFullView);
}

// Four door leaves at each door of a carriage, and, with a drive, a point
// beside the door at platform height on either side.
void addDoors(TrainParts& t, GameObject& car) {
    // The leaves stand 3 cm outside the body's side, at x = 1.45 + 0.03 = 1.48, so the two
    // surfaces don't coincide.
    const float side = kTrainWidth / 2 + 0.03f;
    const float y = kFloorHeight + kDoorHeight / 2 + 0.05f;
    // Leaves are placed by their middles, so half a width either way from the door's middle makes
    // the pair meet there: together they close 1.8 m.
    const float half = kDoorLeafWidth / 2;
    for (float z : t.plan.doorPositions) {
        Doors doors;
        const auto leaf = [&](const char* name, float x, float dz) {
            GameObject& o = child(t.scene, car, name, {x, y, z + dz});
            o.addComponent<engine::MeshRenderer>(t.meshes.leaf, t.materials.body);
            return &o;
        };
        doors._DoorLF = leaf("DoorLF", -side, half);
        doors._DoorLB = leaf("DoorLB", -side, -half);
        doors._DoorRF = leaf("DoorRF", side, half);
        doors._DoorRB = leaf("DoorRB", side, -half);
        // A model keeps its leaves as plain scenery, with nothing to open them.
        if (!t.drive) continue;
        // This list and the two lists of door points grow by one entry per door, so the same index
        // means the same door in all three.
        t.drive->_CompartmentDoors.push_back(doors);
        const float out = kTrainWidth / 2 + t.plan.doorPointOut;
        t.drive->_LeftSideDoorPoints.push_back(&child(t.scene, car, "LeftDoorPoint", {-out, kPlatformHeight, z}));
        t.drive->_RightSideDoorPoints.push_back(&child(t.scene, car, "RightDoorPoint", {out, kPlatformHeight, z}));
    }
}

// Two wheel bodies per vehicle, one under each bogie, front first; the
// locomotive's two drive the train. The visible wheels hang on the vehicle.
void addWheels(TrainParts& t, GameObject& car, const VehicleSpot& spot, bool isEngine) {
    const TrainPlan& plan = t.plan;
    // Offsets from the vehicle's middle. A 20 m vehicle has its bogies at 10 - 3 = 7 and at -7;
    // the front comes first as long as the vehicle is longer than two insets, 6 m.
    for (float bogie : {spot.length / 2 - kBogieInset, -(spot.length / 2 - kBogieInset)}) {
        GameObject* w = nullptr;
        if (t.drive) {
            // The wheel body hangs on the root, beside the vehicle and not under it, so the
            // vehicle's own place is added: a carriage at -21 with a bogie at 7 gets its wheel at
            // -14. At a height of one radius the sphere just touches rail level.
            w = &child(t.scene, t.root, fmt::format("Wheel{}", t.wheelNumber++),
                       {0, plan.wheelRadius, spot.z + bogie});
            engine::RigidBody& wheelBody = addBody(*w, plan.wheelMass, 0);
            w->addComponent<engine::SphereCollider>(plan.wheelRadius);
            w->addComponent<TrainWheelsScript>()._session = t.session;
            TrainCollisionHandler& wheelHandler = w->addComponent<TrainCollisionHandler>();
            wheelHandler._session = t.session;
            wheelHandler._Particle = t.crashEffect;
            if (isEngine) t.drive->_WheelRigidBodys.push_back(&wheelBody);
        }
        // Four visible wheels belong to each bogie. They are children of the vehicle, so their z
        // leaves out spot.z.
        for (float axle : {kAxleSpread, -kAxleSpread}) {
            for (float x : {-kWheelGauge, kWheelGauge}) {
                GameObject& visible = child(t.scene, car, "VisibleWheel", {x, plan.wheelRadius, bogie + axle});
                visible.addComponent<engine::MeshRenderer>(t.meshes.wheel, t.materials.body);
                if (!w) continue;
                // The two lists are read as pairs by index, so they must grow together. The same
                // wheel body is entered four times, once for each visible wheel it stands for.
                t.wheels->_WheelColliders.push_back(&w->transform());
                t.wheels->_Wheels.push_back(&visible.transform());
            }
        }
    }
}

// A vehicle's body, collider and trigger handler.
void addVehiclePhysics(TrainParts& t, GameObject& car, const VehicleSpot& spot, bool isEngine) {
    const TrainPlan& plan = t.plan;
    engine::RigidBody& carBodyPhysics = addBody(car, isEngine ? plan.engineMass : plan.carriageMass, plan.drag);
    // Takes the bodies of the vehicles, locomotive first; the wheel bodies are not entered here.
    t.drive->_rigidBodiesToRemoveConsrtrain.push_back(&carBodyPhysics);
    auto& collider = car.addComponent<engine::BoxCollider>(isEngine ? plan.engineColliderSize
                                                                    : Vec3(kTrainWidth, 2.9f, spot.length));
    // The carriage box starts at floor height: 2.9 m tall about y = 1.25 + 1.45 = 2.7, it reaches
    // from 1.25 to 4.15 and leaves the space below to the wheel spheres.
    collider.setCenter(isEngine ? plan.engineColliderCenter : Vec3(0, kFloorHeight + 1.45f, 0));
    TrainCollisionHandler& handler = car.addComponent<TrainCollisionHandler>();
    handler._session = t.session;
    handler.IsEngine = isEngine;
    handler._Particle = t.crashEffect;
    if (isEngine) {
        t.drive->_EngineRigidBody = &carBodyPhysics;
        t.drive->_scrEngineColliderScript = &handler;
    }
}

// The locomotive (v = 0) or carriage v: with a drive its physics, then what
// is drawn of it, its own fittings, then its wheels.
void addVehicle(TrainParts& t, const VehicleSpot& spot, size_t v) {
    // Holds because vehicleSpots puts the locomotive first. Carriage names therefore start at
    // Carriage1.
    const bool isEngine = v == 0;
    GameObject& car = child(t.scene, t.root, isEngine ? "Engine" : fmt::format("Carriage{}", v), {0, 0, spot.z});
    if (t.drive) addVehiclePhysics(t, car, spot, isEngine);
    addRenderer(t.scene, car, "Body", isEngine ? t.meshes.locoBody : t.meshes.carBody, t.materials.body);
    addRenderer(t.scene, car, "Glass", isEngine ? t.meshes.locoGlass : t.meshes.carGlass, t.materials.glass);
    if (!isEngine) {
        addDoors(t, car);
    } else if (t.drive) {
        addLights(t, car);
        addCameraAnchors(t, car);
    }
    addWheels(t, car, spot, isEngine);
}

void addVehicles(TrainParts& t) {
    const std::vector<VehicleSpot> spots = vehicleSpots(t.plan);
    for (size_t v = 0; v < spots.size(); ++v) addVehicle(t, spots[v], v);
}

}  // namespace

// Makes a new pair on each call. Hand the same pair to several builds to let those trains share
// their materials.
TrainMaterials makeTrainMaterials() {
    TrainMaterials m;
    m.body = std::make_shared<engine::Material>(engine::Material{.name = "train body"});
    m.glass = std::make_shared<engine::Material>(engine::Material{.name = "train glass", .lit = false});
    return m;
}

// Walks backwards from the locomotive's rear end, with `back` always at the rear of the last
// vehicle placed. With a 20 m engine and 18 m carriages, back starts at -10; the gap takes it to
// -11, the first carriage's middle is at -20 and its rear at -29, and the second's middle is at
// -39. With no carriages the locomotive is the one entry.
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
    // The end colour has zero alpha, so a spark fades out as it cools from yellow to grey.
    sparks.endColor = {0.3f, 0.3f, 0.32f, 0};
    sparks.destroyWhenDone = true;
    return effect;
}

GameObject& buildTrainTemplate(engine::Scene& scene, engine::Transform* parent, const TrainPlan& plan,
                               const TrainMaterials& materials, GameObject* crashEffect, DrivingSession* session) {
    GameObject& root = scene.createObject(fmt::format("Train{}", plan.number), parent);
    // Switched off before the first component is added, so the half-built train is never active in
    // the scene.
    root.setActive(false);
    TrainMeshes meshes = makeTrainMeshes(plan);
    TrainMovementScript& drive = addDrive(root, plan, session);
    TrainWheels& wheels = root.addComponent<TrainWheels>();
    TrainParts parts{scene, plan, materials, std::move(meshes), crashEffect, session, root, &drive, &wheels, 0};
    addVehicles(parts);
    // Added last, when the bodies, colliders and wheels it goes with are already in place under
    // the root.
    root.addComponent<engine::RailVehicle>();
    return root;
}

// Null for both drive and wheels is what makes this a model. The crash effect and session can be
// null too, since the steps that read them are skipped. The root is not switched off, unlike a
// template's.
GameObject& buildTrainModel(engine::Scene& scene, engine::Transform* parent, const TrainPlan& plan,
                            const TrainMaterials& materials) {
    GameObject& root = scene.createObject(fmt::format("Train{}", plan.number), parent);
    TrainParts parts{scene, plan, materials, makeTrainMeshes(plan), nullptr, nullptr, root, nullptr, nullptr, 0};
    addVehicles(parts);
    return root;
}

}  // namespace railhop::content
