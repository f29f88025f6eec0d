/*
 * Builds and steps the small gameplay world that the train tests run in. The fixture holds a
 * runtime with physics, tween, audio and preference systems, and resets the shared globals before
 * and after each test. Tests lay rail and place a train or trigger volumes through the helpers,
 * then advance time in fixed frames with run or runUntil. The collision handlers, wheels and
 * movement script of a train all point to the fixture's one recording session.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/shared_state.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_segment.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tween_system.h"
#include "game/core/global_variables.h"
#include "game/core/driving_flags.h"
#include "game/input/native_touch.h"
#include "game/train/character_animator.h"
#include "game/train/sound_controller.h"
#include "game/train/train_break_script.h"
#include "game/train/train_collision_handler.h"
#include "game/train/train_movement_script.h"
#include "game/train/train_wheels_script.h"
#include "game/train/trigger_properties_for_train.h"
#include "tests/game/core/recording_session.h"

namespace railhop::test {

using engine::Vec3;

constexpr float kFrame = engine::Time::kFixedDeltaTime;  // one physics step per frame

// A locomotive and one carriage on two wheel bodies, built as a train
// template is: the parts the movement script drives and reads.
struct TrainRig {
    // These pointers do not own anything: the objects belong to the fixture's runtime and are
    // usable only while it lives.
    engine::GameObject* root = nullptr;
    engine::RailVehicle* vehicle = nullptr;
    TrainMovementScript* movement = nullptr;
    engine::RigidBody* engineBody = nullptr;
    TrainCollisionHandler* engine = nullptr;
    engine::RigidBody* coachBody = nullptr;
    std::vector<engine::RigidBody*> wheels;

    // With the masses set in train this is 4000 + 2000 + 2 x 2000 = 10000.
    float totalMass() const {
        float m = engineBody->mass + coachBody->mass;
        for (auto* w : wheels) m += w->mass;
        return m;
    }
};

// The runtime of a gameplay scene, with a recording session for the level
// and the shared state set as driving leaves it.
class TrainFixture : public ::testing::Test {
protected:
    static constexpr float kWheelRadius = 0.5f;

    TrainFixture() {
        // The reset has to come first, as it would wipe the values set below.
        engine::resetSharedState();
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        GlobalVariables::iCurrentLevel = 2;
        GlobalVariables::mInsState = e_INSTRUCTION_STATE::NoInstruction;
        GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;
    }
    // This body runs before the members are destroyed, so the globals are reset while the runtime
    // still exists, and the next test does not inherit them.
    ~TrainFixture() override { engine::resetSharedState(); }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
        // division comes out just below an integer. Less than half a frame runs none.
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) rt.frame(kFrame);
    }
    // The condition is tested after each frame and not before the first, so one that already holds
    // still costs a frame. False means the time ran out.
    template <typename Until>
    bool runUntil(float seconds, Until until) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) {
            rt.frame(kFrame);
            if (until()) return true;
        }
        return false;
    }

    engine::RailSegment& rail(const std::string& name, const engine::RailShape& shape, const Vec3& at,
                              engine::Transform* parent = nullptr, float yaw = 0) {
        engine::GameObject& o = rt.createObject(name, parent);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, yaw, 0});
        // The given position is the start of the rail, not its middle, so the box is shifted
        // forward by half its length. A centre at -0.1 with a height of 0.2 puts its top at y = 0.
        o.addComponent<engine::BoxCollider>(Vec3(2, 0.2f, shape.length)).setCenter({0, -0.1f, shape.length / 2});
        return o.addComponent<engine::RailSegment>(shape);
    }

    void straightLine(float length, float piece = 50) {
        // The line is rounded up to whole pieces: a length of 120 with pieces of 50 starts them at
        // 0, 50 and 100 and ends at 150. The piece length must be above zero, or the loop would
        // not end for a positive length.
        for (int i = 0; i * piece < length; ++i) {
            rail("Rail" + std::to_string(i), engine::RailShape::straight(piece), {0, 0, i * piece});
        }
    }

    // Locomotive front at z + 5, carriage behind it; facing +Z.
    TrainRig train(float z, int torque = 200000, float maxSpeed = 100) {
        TrainRig t;
        t.root = &rt.createObject("Train");
        t.root->transform().setPosition({0, 0, z});
        auto part = [&](const std::string& name, float at, float mass, bool isEngine) {
            engine::GameObject& o = rt.createObject(name, &t.root->transform());
            o.transform().setLocalPosition({0, 2, at});
            auto& body = o.addComponent<engine::RigidBody>();
            body.mass = mass;
            o.addComponent<engine::BoxCollider>(Vec3(2, 3, 10));
            auto& handler = o.addComponent<TrainCollisionHandler>();
            handler._session = &session;
            handler.IsEngine = isEngine;
            return std::pair{&body, &handler};
        };
        auto [engineBody, engineHandler] = part("Engine", 0, 4000, true);
        t.engineBody = engineBody;
        t.engine = engineHandler;
        // Both bodies are 10 long, so centres 11 apart leave a gap of 1 between locomotive and
        // carriage.
        t.coachBody = part("Coach1", -11, 2000, false).first;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& w = rt.createObject("WheelBody" + std::to_string(i), &t.root->transform());
            // A height equal to the radius rests each wheel on the rail top at y = 0, one below
            // the locomotive and one below the carriage.
            w.transform().setLocalPosition({0, kWheelRadius, -11.0f * i});
            auto& body = w.addComponent<engine::RigidBody>();
            body.mass = 2000;  // the brake drag acts on the wheels' share of the mass
            body.maxAngularVelocity = 50;
            w.addComponent<engine::SphereCollider>(kWheelRadius);
            w.addComponent<TrainWheelsScript>()._session = &session;
            t.wheels.push_back(&body);
        }
        t.vehicle = &t.root->addComponent<engine::RailVehicle>();
        t.movement = &t.root->addComponent<TrainMovementScript>();
        t.movement->_session = &session;
        t.movement->_EngineRigidBody = t.engineBody;
        t.movement->_WheelRigidBodys = t.wheels;
        t.movement->_iConstantForMoveVelocity = torque;
        t.movement->_fMaxSpeedOfTrain = maxSpeed;
        t.movement->_scrEngineColliderScript = t.engine;
        t.movement->_rigidBodiesToRemoveConsrtrain = {t.coachBody};
        return t;
    }

    // A trigger volume across the track.
    TriggerPropertiesForTrain& volume(const std::string& name, float z, eTRIGGER_STATE kind, float length = 2) {
        engine::GameObject& o = rt.createObject(name);
        o.transform().setPosition({0, 2, z});
        // The box is centred on z, so a length of 2 reaches 1 to either side, and it stands from y
        // = 0 to 4. Directions and other trigger properties are left to the caller.
        o.addComponent<engine::BoxCollider>(Vec3(6, 4, length)).setTrigger(true);
        auto& p = o.addComponent<TriggerPropertiesForTrain>();
        p.mTriggerState = kind;
        return p;
    }

    // Declared first and so destroyed last: the systems below are references obtained from it.
    engine::Runtime rt;
    engine::PhysicsWorld& physics = rt.addSystem<engine::PhysicsWorld>();
    engine::TweenSystem& tweens = rt.addSystem<engine::TweenSystem>();
    // This must stand above audio: the lambda there assigns it while audio is being initialised,
    // and a later declaration would set it back to null. The backend itself is handed to the audio
    // system.
    engine::RecordingAudioBackend* recorder = nullptr;
    engine::AudioSystem& audio = rt.addSystem<engine::AudioSystem>(rt.time(), [this] {
        auto backend = std::make_unique<engine::RecordingAudioBackend>(rt.time());
        recorder = backend.get();
        return backend;
    }());
    engine::Preferences& prefs = rt.addSystem<engine::Preferences>();
    testing::RecordingSession session;
};

}  // namespace railhop::test
