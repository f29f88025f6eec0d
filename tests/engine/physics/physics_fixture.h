/*
 * Builds small physics worlds for the tests: track, trains, boxes and a log of events, in a
 * Runtime that is stepped by hand at the fixed time step. A test usually lays rails, places a
 * train on them and calls run(), which advances the world by whole frames. The pointers and
 * references handed out refer to objects made in the fixture's runtime, so they must not be used
 * after the fixture is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_events.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine::test {

// Writes down every physics event its object hears, by the other object's name.
class EventLog : public Behaviour, public PhysicsEvents {
public:
    // Keeps trigger and contact events in one list, so that their order relative to each other can
    // be checked.
    std::vector<std::string> lines;
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override { lines.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { lines.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        lines.push_back("contact " + c.gameObject().name());
        // Stores a copy, so a test can examine the contact after the callback has returned.
        collisions.push_back(c);
    }
};

// A train of `cars` cars `spacing` metres apart, the first one named
// "Engine". Each car is a body 2 m above the rail whose box collider sits on
// a child named after it plus "Box"; under each car runs a wheel body
// ("Wheel0", "Wheel1", ...) with a sphere collider.
struct TrainSpec {
    int cars = 2;
    float spacing = 8;
    float wheelRadius = 0.5f;
    float carMass = 1000;
    float wheelMass = 100;
    float maxAngularVelocity = 50;  // what the game gives its wheels
};

// Holds plain pointers and owns nothing. cars[i] runs above wheels[i], and index 0 is the engine
// at the front.
struct Train {
    GameObject* root = nullptr;
    RailVehicle* vehicle = nullptr;
    std::vector<RigidBody*> cars;
    std::vector<RigidBody*> wheels;

    std::vector<RigidBody*> bodies() const {
        // Returns a new list, cars first and then wheels.
        std::vector<RigidBody*> all = cars;
        all.insert(all.end(), wheels.begin(), wheels.end());
        return all;
    }
    void drive(float torque) const {
        // Each wheel gets the full torque, so the total push grows with the number of wheels. It
        // acts about the wheel's own X axis, so a wheel turned round pushes the other way.
        for (RigidBody* w : wheels) w->addRelativeTorque({torque, 0, 0});
    }
};

class PhysicsFixture {
public:
    Runtime runtime;
    // Has to stay below runtime: members are initialised in order of declaration, and this one
    // needs the runtime to exist.
    PhysicsWorld& physics = runtime.addSystem<PhysicsWorld>();

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step count. A plain cast would cut a quotient such as
        // 49.9999 down to 49 and lose a step.
        const int steps = static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) runtime.frame(Time::kFixedDeltaTime);
    }
    template <typename EachStep>
    void run(float seconds, EachStep each) {
        const int steps = static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f);
        for (int i = 0; i < steps; ++i) {
            // Runs before the frame, so torque added here acts in the coming step, while speeds
            // read here are those the previous step left.
            each();
            runtime.frame(Time::kFixedDeltaTime);
        }
    }

    // A segment with a collider, so that it can be switched.
    RailSegment& rail(const std::string& name, const RailShape& shape, const Vec3& at, float yaw = 0,
                      Transform* parent = nullptr) {
        GameObject& o = runtime.createObject(name, parent);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, yaw, 0});
        // The segment begins at the object's position and runs along its Z axis, so the box is
        // centred half a length ahead. Its height of 0.2 around -0.1 puts the top level with the
        // rail at 0.
        o.addComponent<BoxCollider>(Vec3(2, 0.2f, shape.length)).setCenter({0, -0.1f, shape.length / 2});
        return o.addComponent<RailSegment>(shape);
    }

    // Straight track along +Z from z = 0 in pieces.
    void straightLine(float length, float piece = 50) {
        // Lays whole pieces until the length is covered, so the line may come out longer: 110 m in
        // pieces of 50 gives three pieces, 150 m.
        for (int i = 0; i * piece < length; ++i) {
            rail("Rail" + std::to_string(i), RailShape::straight(piece), {0, 0, i * piece});
        }
    }

    Train train(const Vec3& at, const TrainSpec& spec = {}, float yaw = 0) {
        Train t;
        t.root = &runtime.createObject("Train");
        t.root->transform().setPosition(at);
        t.root->transform().setEulerAngles({0, yaw, 0});
        for (int i = 0; i < spec.cars; ++i) {
            // Cars trail behind the root along its own -Z: with the default spacing they stand at
            // 0, -8, -16 and so on.
            const float z = -spec.spacing * static_cast<float>(i);
            const std::string name = i == 0 ? "Engine" : "Car" + std::to_string(i);
            GameObject& car = runtime.createObject(name, &t.root->transform());
            car.transform().setLocalPosition({0, 2, z});
            RigidBody& body = car.addComponent<RigidBody>();
            body.mass = spec.carMass;
            GameObject& box = runtime.createObject(name + "Box", &car.transform());
            // The box reaches 1 m above and below the body, from 1 m to 3 m over the rail, and its
            // 6 m length leaves a 2 m gap at the default spacing.
            box.addComponent<BoxCollider>(Vec3(2, 2, 6));
            t.cars.push_back(&body);

            GameObject& wheel = runtime.createObject("Wheel" + std::to_string(i), &t.root->transform());
            // At a height of one radius the wheel just touches the rail.
            wheel.transform().setLocalPosition({0, spec.wheelRadius, z});
            RigidBody& wheelBody = wheel.addComponent<RigidBody>();
            wheelBody.mass = spec.wheelMass;
            wheelBody.maxAngularVelocity = spec.maxAngularVelocity;
            wheel.addComponent<SphereCollider>(spec.wheelRadius);
            t.wheels.push_back(&wheelBody);
        }
        // Added last, when all the car and wheel bodies already hang under the root.
        t.vehicle = &t.root->addComponent<RailVehicle>();
        return t;
    }

    GameObject& box(const std::string& name, const Vec3& at, const Vec3& size, bool trigger = false) {
        GameObject& o = runtime.createObject(name);
        o.transform().setPosition(at);
        // No body is added, so the box stays where it is put unless a test gives it one.
        o.addComponent<BoxCollider>(size).setTrigger(trigger);
        return o;
    }
};

}  // namespace engine::test
