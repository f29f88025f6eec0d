/*
 * Measures what one physics step costs in a simulated railway level. The track is laid first,
 * because the trigger volumes are placed by looking up its pieces; the driven train and the
 * traffic follow. Each step moves the traffic and puts torque on the wheels before the physics
 * world advances once. Untimed steps come before the timed ones, and the train's speed and its
 * first car's events are reported beside the time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_events.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::Vec3;

// Sits on the first car only, so the total is not the whole train's. Entering and leaving a volume
// count one each: volumes stand 5000 / 300 = 16.7 m apart, so 25 m/s passes 1.5 a second, about 3
// events.
struct EventCounter : engine::Behaviour, engine::PhysicsEvents {
    long events = 0;
    void onTriggerEnter(engine::Collider&) override { ++events; }
    void onTriggerExit(engine::Collider&) override { ++events; }
    void onCollisionEnter(const engine::Collision&) override { ++events; }
};

// Something that runs back and forth along Z at a constant speed, as the
// other traffic of a level does.
struct Shuttle {
    engine::Transform* transform = nullptr;
    float x = 0;
    float from = 0;
    float to = 0;
    float speed = 0;
    float at = 0;

    void step(float dt) {
        at += speed * dt;
        if (at > to || at < from) {
            speed = -speed;
            // Back on the limit, so the next step starts inside the run: 1399.9 plus 0.3 gives
            // 1400.2, which becomes 1400. Left outside, a shorter next step could end beyond the
            // limit and flip the speed again.
            at = std::clamp(at, from, to);
        }
        transform->setPosition({x, 0, at});
    }
};

// A level-sized world: a 5 km loop of track in 50 m pieces (two 1.5 km
// straights and two half circles) and 300 trigger volumes along it, each set
// under a parent as a level builder lays them out; an eight-car train with
// two wheel bodies a car, driven round the loop at its top speed; five other
// trains (kinematic bodies) on a line beside it, reaching into the volumes,
// and five road vehicles (colliders without bodies) on a road further out.
class Level {
public:
    static constexpr float kPiece = 50;
    static constexpr int kStraightPieces = 30;
    static constexpr int kCurvePieces = 20;

    Level() {
        buildLoop();
        buildVolumes();
        buildTrain();
        buildTraffic();
    }

    void step() {
        const float dt = engine::Time::kFixedDeltaTime;
        for (Shuttle& s : traffic_) s.step(dt);
        // The torque is about the wheel's own X axis, its axle, and has to be in place before
        // fixedStep() runs.
        for (engine::RigidBody* w : wheels_) w->addRelativeTorque({2000, 0, 0});
        physics_.fixedStep(dt);
    }

    float trainSpeed() const { return vehicle_->speed(); }
    bool onRails() const { return vehicle_->isOnRails(); }
    long events() const { return counter_->events; }

private:
    void buildLoop() {
        // A half circle is 20 * 50 = 1000 m, so the radius is 1000 / pi = 318.3 m and each piece
        // turns 180 / 20 = 9 degrees. Arc pieces are thus as long as straight ones, which
        // buildVolumes() relies on when it divides by kPiece.
        const float radius = kCurvePieces * kPiece / glm::pi<float>();
        const float turn = 180.0f / kCurvePieces;
        Vec3 at{0, 0, 0};
        float yaw = 0;
        int n = 0;
        engine::Transform& track = runtime_.createObject("Track").transform();
        // Lays a piece where the last one ended: at and yaw are captured by reference and carry
        // the end point and heading between calls, so pieces must be laid in track order.
        const auto lay = [&](const engine::RailShape& shape) {
            engine::GameObject& o = runtime_.createObject("Rail" + std::to_string(n++), &track);
            o.transform().setPosition(at);
            o.transform().setEulerAngles({0, yaw, 0});
            // The box is centred half its length ahead of the piece's start; 0.2 m high around
            // -0.1, its top lies at y = 0, where the wheels touch.
            o.addComponent<engine::BoxCollider>(Vec3(2, 0.2f, shape.length)).setCenter({0, -0.1f, shape.length / 2});
            rails_.push_back(&o.addComponent<engine::RailSegment>(shape));
            at = rails_.back()->endPoint();
            yaw += shape.turn;
        };
        for (int half = 0; half < 2; ++half) {
            for (int i = 0; i < kStraightPieces; ++i) lay(engine::RailShape::straight(kPiece));
            for (int i = 0; i < kCurvePieces; ++i) lay(engine::RailShape::arc(radius, turn));
        }
    }

    void buildVolumes() {
        const float total = static_cast<float>(rails_.size()) * kPiece;
        engine::Transform& volumes = runtime_.createObject("Volumes").transform();
        for (int i = 0; i < 300; ++i) {
            // Stays below total, which keeps the index inside rails_: the last volume, i = 299, is
            // at 4983.3 m, so piece 99 with d = 33.3.
            const float s = total * static_cast<float>(i) / 300;
            const engine::RailSegment& r = *rails_[static_cast<size_t>(s / kPiece)];
            const float d = std::fmod(s, kPiece);
            engine::GameObject& o = runtime_.createObject("Volume" + std::to_string(i), &volumes);
            o.transform().setPosition(r.pointAt(d) + Vec3(0, 1.5f, 0));
            o.transform().setRotation(r.rotationAt(d));
            o.addComponent<engine::BoxCollider>(Vec3(10, 4, 1)).setTrigger(true);
        }
    }

    void buildTrain() {
        engine::GameObject& root = runtime_.createObject("Train");
        root.transform().setPosition({0, 0, 200});
        for (int i = 0; i < 8; ++i) {
            const float z = -14.0f * static_cast<float>(i);
            engine::GameObject& car = runtime_.createObject("Car" + std::to_string(i), &root.transform());
            car.transform().setLocalPosition({0, 2.5f, z});
            car.addComponent<engine::RigidBody>().mass = 20000;
            engine::GameObject& shell = runtime_.createObject("Shell" + std::to_string(i), &car.transform());
            shell.addComponent<engine::BoxCollider>(Vec3(2.8f, 3, 12));
            if (i == 0) counter_ = &car.addComponent<EventCounter>();
            for (float axle : {-4.0f, 4.0f}) {
                engine::GameObject& w = runtime_.createObject("Wheel", &root.transform());
                w.transform().setLocalPosition({0, 0.5f, z + axle});
                engine::RigidBody& body = w.addComponent<engine::RigidBody>();
                body.mass = 500;
                // 50 rad/s on a wheel of 0.5 m radius is 25 m/s, the starting speed set below;
                // change them together.
                body.maxAngularVelocity = 50;
                w.addComponent<engine::SphereCollider>(0.5f);
                wheels_.push_back(&body);
            }
        }
        vehicle_ = &root.addComponent<engine::RailVehicle>();
        vehicle_->setSpeed(25);  // the top speed of its wheels
    }

    void buildTraffic() {
        for (int i = 0; i < 10; ++i) {
            const bool train = i < 5;
            engine::GameObject& o = runtime_.createObject(train ? "OtherTrain" : "RoadCar");
            Shuttle s;
            s.transform = &o.transform();
            // At x = -6 a 3 m wide car spans -7.5 to -4.5, half a metre into volumes that end at
            // -5; at -30 the road cars stay clear of them.
            s.x = train ? -6.0f : -30.0f;
            s.from = 100;
            s.to = 1400;
            s.at = s.from + 260.0f * static_cast<float>(i % 5);
            s.speed = train ? 15.0f : 12.0f;
            traffic_.push_back(s);
            if (!train) {
                o.addComponent<engine::BoxCollider>(Vec3(2, 1.5f, 4)).setCenter({0, 0.75f, 0});
                continue;
            }
            o.addComponent<engine::RigidBody>().isKinematic = true;
            for (int c = 0; c < 3; ++c) {
                engine::GameObject& box = runtime_.createObject("OtherCar", &o.transform());
                box.transform().setLocalPosition({0, 2, -13.0f * static_cast<float>(c)});
                box.addComponent<engine::BoxCollider>(Vec3(3, 3, 12));
            }
        }
    }

    engine::Runtime runtime_;
    // Must stay declared after runtime_, which its initializer uses. The pointers below refer to
    // components created through runtime_ and are not deleted here.
    engine::PhysicsWorld& physics_ = runtime_.addSystem<engine::PhysicsWorld>();
    std::vector<engine::RailSegment*> rails_;
    std::vector<engine::RigidBody*> wheels_;
    std::vector<Shuttle> traffic_;
    engine::RailVehicle* vehicle_ = nullptr;
    EventCounter* counter_ = nullptr;
};

// One fixed step: the traffic moved, the train driven, the physics stepped.
void BM_PhysicsStepOfALevel(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 100; ++i) level.step();  // settled in
    const long eventsBefore = level.events();
    for (auto _ : state) level.step();
    // Checked after the loop, outside the measured time; a derailed run reports an error instead
    // of passing as a result.
    if (!level.onRails()) state.SkipWithError("the train left the rails");
    state.counters["train m/s"] = level.trainSpeed();
    const double events = static_cast<double>(level.events() - eventsBefore);
    state.counters["engine events/step"] = events / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStepOfALevel)->Unit(benchmark::kMicrosecond);

}  // namespace
