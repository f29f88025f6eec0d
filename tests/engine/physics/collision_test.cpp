/*
 * Runs the physics with trains, loose bodies and plain colliders, and checks what the game hears
 * and sees of it. The fixtures lay a track, place a train and hang an EventLog on the objects of
 * interest; run() then advances time, and the tests compare the logged lines, positions and
 * speeds. Enter, exit and contact are expected once per overlap, so whole logs are compared, not
 * just searched. The later tests cover free bodies and raycasts without a train.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// Straight track along +Z with a two-car train at z = 12, and a trigger
// volume across the line at z = 40 that both the cars and wheels pass.
struct TriggerFixture : PhysicsFixture {
    // Member initializers run before this body and in the order declared, so the volume and the
    // train already exist when the line is laid. Each log must stay below the object it is added
    // to.
    TriggerFixture() { straightLine(200); }
    Train t = train({0, 0, 12});
    // The size is the full extent, so the volume reaches from z = 39.5 to 40.5.
    GameObject& volume = box("Volume", {0, 1.5f, 40}, {4, 4, 1}, true);
    EventLog& volumeLog = volume.addComponent<EventLog>();
    EventLog& engineLog = t.cars[0]->gameObject().addComponent<EventLog>();

    size_t count(const EventLog& log, const std::string& line) const {
        return static_cast<size_t>(std::count(log.lines.begin(), log.lines.end(), line));
    }
};

TEST(TriggerTest, EnterAndExitOncePerPassOnBothObjects) {
    TriggerFixture f;
    // Six seconds at 10 m/s take the engine from z = 12 to 72.
    f.t.vehicle->setSpeed(10);
    f.run(6);  // both cars are well past the volume
    // The body's object hears about the collider on its child.
    EXPECT_EQ(f.engineLog.lines, (std::vector<std::string>{"enter Volume", "exit Volume"}));
    for (const char* name : {"EngineBox", "Car1Box", "Wheel0", "Wheel1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.count(f.volumeLog, std::string("enter ") + name), 1u);
        EXPECT_EQ(f.count(f.volumeLog, std::string("exit ") + name), 1u);
    }
    // Four colliders pass, each with one enter and one exit, and nothing else may have been
    // logged.
    EXPECT_EQ(f.volumeLog.lines.size(), 8u);
    EXPECT_TRUE(f.volumeLog.collisions.empty());

    // Back through it: one more pair each.
    f.t.vehicle->setSpeed(-10);
    // The same 60 m backwards, so everything crosses the volume a second time.
    f.run(6);
    EXPECT_EQ(f.engineLog.lines.size(), 4u);
    EXPECT_EQ(f.count(f.volumeLog, "enter EngineBox"), 2u);
    EXPECT_EQ(f.count(f.volumeLog, "exit EngineBox"), 2u);
}

TEST(TriggerTest, ATriggerOnATrainMeetsTriggerVolumes) {
    TriggerFixture f;
    GameObject& sensor = f.runtime.createObject("Sensor", &f.t.cars[0]->transform());
    // The sensor is a trigger itself and moves with the car; two triggers that overlap are
    // reported to both sides.
    sensor.addComponent<BoxCollider>(Vec3(1, 1, 1)).setTrigger(true);
    EventLog& sensorLog = sensor.addComponent<EventLog>();
    f.t.vehicle->setSpeed(10);
    f.run(6);
    EXPECT_EQ(sensorLog.lines, (std::vector<std::string>{"enter Volume", "exit Volume"}));
    EXPECT_EQ(f.count(f.volumeLog, "enter Sensor"), 1u);
    EXPECT_EQ(f.count(f.volumeLog, "exit Sensor"), 1u);
}

// A collider that vanishes during an overlap sends no exit, so a listener that counts enters
// against exits has to allow for that. The rule is the same whether the collider or its whole
// object is switched off, and whichever side it is on.
TEST(TriggerTest, TakingAColliderAwayInsideEndsItsOverlapsWithoutExit) {
    struct Case {
        const char* name;
        void (*takeAway)(TriggerFixture&);
        void (*giveBack)(TriggerFixture&);
    };
    const Case cases[] = {
        {"volume collider disabled", [](TriggerFixture& f) { f.volume.getComponent<Collider>()->setEnabled(false); },
         [](TriggerFixture& f) { f.volume.getComponent<Collider>()->setEnabled(true); }},
        {"volume deactivated", [](TriggerFixture& f) { f.volume.setActive(false); },
         [](TriggerFixture& f) { f.volume.setActive(true); }},
        {"engine box disabled",
         [](TriggerFixture& f) { f.runtime.find("EngineBox")->getComponent<Collider>()->setEnabled(false); },
         [](TriggerFixture& f) { f.runtime.find("EngineBox")->getComponent<Collider>()->setEnabled(true); }},
    };
    // Each case gets a world of its own, because the logs and the train's place carry over from
    // step to step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerFixture f;
        f.t.vehicle->setSpeed(2);
        // 12 + 2 * 13 = 38, so the box covers z = 35 to 41 and the volume lies wholly within that
        // stretch.
        f.run(13);  // the engine box (6 m long) is astride the volume
        ASSERT_EQ(f.engineLog.lines, std::vector<std::string>{"enter Volume"});
        c.takeAway(f);
        // One more metre, to z = 39, still leaves the box astride the volume. Moving out therefore
        // cannot explain anything logged here.
        f.run(0.5f);
        EXPECT_EQ(f.engineLog.lines, std::vector<std::string>{"enter Volume"});
        // Given back while still inside, it is a new overlap.
        c.giveBack(f);
        f.run(0.1f);
        EXPECT_EQ(f.engineLog.lines, (std::vector<std::string>{"enter Volume", "enter Volume"}));
        // By now the engine is at about z = 47 and its rear end at 44, beyond the volume's far
        // face at 40.5.
        f.run(4);
        EXPECT_EQ(f.engineLog.lines, (std::vector<std::string>{"enter Volume", "enter Volume", "exit Volume"}));
    }
}

TEST(TriggerTest, OverlapsCarryOnWhileTheWorldGrows) {
    TriggerFixture f;
    f.t.vehicle->setSpeed(2);
    f.run(13);  // astride the volume
    ASSERT_EQ(f.engineLog.lines, std::vector<std::string>{"enter Volume"});
    // Far more colliders than the collision world first makes room for.
    for (int i = 0; i < 2100; ++i) {
        f.box("Crate", {500.0f + 3 * static_cast<float>(i % 50), 0, 3.0f * static_cast<float>(i / 50)}, {1, 1, 1});
    }
    f.run(5);
    EXPECT_EQ(f.engineLog.lines, (std::vector<std::string>{"enter Volume", "exit Volume"}));
    // Checks that the added colliders can be found as well. The first crate is centred on (500, 0,
    // 0) with its top at y = 0.5, so a ray from y = 10 travels 9.5.
    const auto hit = f.physics.raycast({500, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name(), "Crate");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST(TriggerTest, AColliderReplacedOnALiveObjectTakesOver) {
    // What a volume does before its first frame: its box makes way for a
    // round trigger of radius 1.5.
    struct Rounder : Behaviour {
        // Both changes happen in start(), on an object that is already live: the solid box goes
        // and a trigger of another shape comes, with no new object made.
        void start() override {
            gameObject().getComponent<BoxCollider>()->setEnabled(false);
            gameObject().addComponent<SphereCollider>(1.5f).setTrigger(true);
        }
    };
    TriggerFixture f;
    GameObject& solid = f.box("Roundabout", {0, 1.5f, 60}, {4, 4, 4});  // would stop the train as it is
    solid.addComponent<Rounder>();
    EventLog& log = solid.addComponent<EventLog>();
    f.t.vehicle->setSpeed(10);
    f.run(7);  // the rear car is past it
    // An unchanged speed shows that the solid box is really gone; its near face at z = 58 was in
    // the train's way.
    EXPECT_NEAR(f.t.vehicle->speed(), 10, 1e-4f);
    EXPECT_EQ(f.count(log, "enter EngineBox"), 1u);
    EXPECT_EQ(f.count(log, "exit EngineBox"), 1u);
    EXPECT_TRUE(log.collisions.empty());
    EXPECT_EQ(f.count(log, "enter Wheel0"), 1u);
}

// Ground and ball both stand away from the origin, so that a point given in local space cannot
// pass. The contact at (31, 0, -19) would be (1, 1, 1) seen from the ground's centre.
TEST(ContactTest, ContactPointsAreInWorldSpace) {
    PhysicsFixture f;
    GameObject& ground = f.box("Ground", {30, -1, -20}, {10, 2, 10});
    EventLog& groundLog = ground.addComponent<EventLog>();
    GameObject& ball = f.runtime.createObject("Ball");
    ball.transform().setPosition({31, 2, -19});
    ball.addComponent<SphereCollider>(0.5f);
    ball.addComponent<RigidBody>();
    EventLog& ballLog = ball.addComponent<EventLog>();
    f.run(2);

    ASSERT_EQ(ballLog.lines, std::vector<std::string>{"contact Ground"});
    ASSERT_EQ(groundLog.lines, std::vector<std::string>{"contact Ball"});
    // Each side gets its own view of the contact: thisCollider belongs to the listener and
    // collider to the other object. The normal points towards the listener, so it is +1 in y for
    // the ball and -1 for the ground.
    const Collision& seen = ballLog.collisions[0];
    EXPECT_EQ(seen.thisCollider, ball.getComponent<Collider>());
    EXPECT_EQ(seen.collider, ground.getComponent<Collider>());
    ASSERT_FALSE(seen.contacts.empty());
    for (const ContactPoint& p : seen.contacts) {
        EXPECT_NEAR(p.point.x, 31, 0.05f);
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_NEAR(p.point.z, -19, 0.05f);
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the ground towards the ball
    }
    EXPECT_NEAR(groundLog.collisions[0].contacts[0].normal.y, -1, 1e-3f);
    // At rest on a surface at y = 0, the centre is one radius up.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

// Track along +Z, a two-car train at z = 12 going 10 m/s, and a 2 m box on
// the line whose near face is at z = 40.
struct ObstacleFixture : PhysicsFixture {
    ObstacleFixture() {
        straightLine(200);
        // Its top is at y = -0.05, just under the track. The obstacle's bottom is at y = 0.5, so
        // once knocked loose it has something to land on.
        box("Ground", {0, -1.05f, 100}, {20, 2, 220});
    }
    GameObject& obstacle = box("Obstacle", {0, 2, 41}, {2, 3, 2});
    Train t = train({0, 0, 12});
    EventLog& engineLog = t.cars[0]->gameObject().addComponent<EventLog>();
    EventLog& obstacleLog = obstacle.addComponent<EventLog>();
};

TEST(ContactTest, AConsistStopsAgainstWhatDoesNotGiveWay) {
    // A kinematic body and a collider with no body must stop the train alike; the one difference
    // the listener sees is whether rigidBody() is null.
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic body" : "static collider");
        ObstacleFixture f;
        if (kinematic) f.obstacle.addComponent<RigidBody>().isKinematic = true;
        f.t.vehicle->setSpeed(10);
        // The engine's front starts at z = 15 and needs 2.5 s to reach the face at 40. The
        // remaining half second of driving must neither push through nor log another contact.
        f.run(3, [&] { f.t.drive(500); });  // still driven after the stop

        EXPECT_EQ(f.t.vehicle->speed(), 0);
        EXPECT_TRUE(f.t.vehicle->isOnRails());
        // The engine box (3 m to its front) stands at the obstacle's face.
        EXPECT_NEAR(f.t.cars[0]->transform().position().z + 3, 40, 0.05f);
        // Compared exactly: what does not give way must not shift even slightly.
        EXPECT_EQ(f.obstacle.transform().position(), Vec3(0, 2, 41));
        ASSERT_EQ(f.engineLog.lines, std::vector<std::string>{"contact Obstacle"});
        ASSERT_EQ(f.obstacleLog.lines, std::vector<std::string>{"contact EngineBox"});
        const Collision& hit = f.engineLog.collisions[0];
        EXPECT_EQ(hit.thisCollider, f.runtime.find("EngineBox")->getComponent<Collider>());
        EXPECT_EQ(hit.rigidBody() != nullptr, kinematic);
        ASSERT_FALSE(hit.contacts.empty());
        for (const ContactPoint& p : hit.contacts) {
            EXPECT_NEAR(p.point.z, 40, 0.05f);
            // The obstacle's lower edge: its centre at y = 2 less half its height of 3.
            EXPECT_GE(p.point.y, 0.5f - 0.05f);
            EXPECT_LE(p.point.y, 3 + 0.05f);
            EXPECT_NEAR(p.normal.z, -1, 1e-3f);  // from the obstacle towards the engine
        }

        // Backing away is free.
        f.t.vehicle->setSpeed(-5);
        // One second at 5 m/s brings the front from 40 back to 35. The speed must be exactly -5,
        // so the obstacle does not hold on to a train that is leaving.
        f.run(1);
        EXPECT_EQ(f.t.vehicle->speed(), -5);
        EXPECT_NEAR(f.t.cars[0]->transform().position().z + 3, 35, 0.1f);
    }
}

TEST(ContactTest, AConsistPushesAFreeBody) {
    ObstacleFixture f;
    RigidBody& loose = f.obstacle.addComponent<RigidBody>();
    loose.mass = 500;
    f.t.vehicle->setSpeed(10);
    f.run(4);
    // The push costs the consist no speed at all, although the body has mass.
    EXPECT_EQ(f.t.vehicle->speed(), 10);
    EXPECT_GT(f.obstacle.transform().position().z, 45);
    EXPECT_GT(loose.velocity().z, 5);
    // Staying pressed against the body while it is pushed along is one contact, not a new one each
    // step.
    EXPECT_EQ(f.engineLog.lines, std::vector<std::string>{"contact Obstacle"});
}

TEST(ContactTest, ARigidBodyAddedOnContactFreesTheObstacle) {
    // As a crash does it: the obstacle that stopped the train is knocked loose.
    struct Knocker : Behaviour, PhysicsEvents {
        // The body is added from inside the collision callback. The check keeps a later contact
        // from adding a second one.
        void onCollisionEnter(const Collision& c) override {
            if (!c.gameObject().getComponent<RigidBody>()) c.gameObject().addComponent<RigidBody>().mass = 500;
        }
    };
    ObstacleFixture f;
    f.t.cars[0]->gameObject().addComponent<Knocker>();
    f.t.vehicle->setSpeed(10);
    // Contact comes after 2.5 s. The train is stopped by what is still a static collider, and the
    // driving force then has about a second to get it moving again.
    f.run(3.5f, [&] { f.t.drive(2000); });
    RigidBody* loose = f.obstacle.getComponent<RigidBody>();
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->isOnRails());
    EXPECT_GT(f.t.vehicle->speed(), 0);
    EXPECT_GT(f.obstacle.transform().position().z, 42);
    // Turning from a static collider into a body does not start a new contact.
    EXPECT_EQ(f.engineLog.lines, std::vector<std::string>{"contact Obstacle"});
}

TEST(FreeBodyTest, ConstraintsHoldPositionAndRotationPerAxis) {
    struct Case {
        const char* name;
        RigidBodyConstraints constraints;
        bool falls;
        bool drifts;  // along X, pushed sideways
        bool spins;   // about Y, twisted
    };
    const Case cases[] = {
        {"none", RigidBodyConstraints::None, true, true, true},
        {"freeze Y position", RigidBodyConstraints::FreezePositionY, false, true, true},
        {"freeze X position and rotation",
         RigidBodyConstraints::FreezePositionX | RigidBodyConstraints::FreezeRotation, true, false, false},
        {"freeze all", RigidBodyConstraints::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsFixture f;
        GameObject& crate = f.box("Crate", {0, 10, 0}, {1, 1, 1});
        RigidBody& body = crate.addComponent<RigidBody>();
        body.constraints = c.constraints;
        // The twist below is meant to run into this limit, so the test checks the cap along with
        // the constraints.
        body.maxAngularVelocity = 3;
        // A force or torque lasts for one step only, so the push and the twist are given again
        // throughout the run.
        f.run(1, [&] {
            body.addForce({5, 0, 0});
            body.addTorque({0, 50, 0});
        });
        const Vec3 p = crate.transform().position();
        EXPECT_EQ(p.y < 9, c.falls);
        EXPECT_EQ(p.x > 1, c.drifts);
        EXPECT_EQ(glm::length(body.angularVelocity()) > 1, c.spins);
        EXPECT_LE(glm::length(body.angularVelocity()), 3 + 1e-4f);
        // A frozen axis is compared exactly with its starting value; even a tiny creep would fail.
        if (!c.drifts) {
            EXPECT_EQ(p.x, 0);
        }
        if (!c.falls) {
            EXPECT_EQ(p.y, 10);
        }
    }
}

TEST(FreeBodyTest, ForcesActForOneStepAndDragSlows) {
    PhysicsFixture f;
    GameObject& puck = f.box("Puck", {0, 0, 0}, {1, 1, 1});
    RigidBody& body = puck.addComponent<RigidBody>();
    body.mass = 2;
    body.useGravity = false;
    // 100 N for 0.02 s on 2 kg gives 100 * 0.02 / 2 = 1 m/s. Were the force kept for the whole
    // second, the speed would be near 50.
    body.addForce({0, 0, 100});  // one step of 0.02 s: 1 m/s
    f.run(1);
    EXPECT_NEAR(body.velocity().z, 1, 1e-4f);
    body.drag = 5;
    f.run(1);
    // A drag of 5 over one second leaves roughly e^-5, under one hundredth of the speed. It must
    // slow the body without stopping or reversing it.
    EXPECT_LT(body.velocity().z, 0.1f);
    EXPECT_GT(body.velocity().z, 0);
}

TEST(RaycastTest, HitsTheFrontMostColliderAndNamesIt) {
    PhysicsFixture f;
    f.box("Near", {0, 0, 10}, {2, 2, 2});
    f.box("Far", {0, 0, 20}, {2, 2, 2});
    f.box("Mist", {0, 0, 5}, {2, 2, 2}, true);
    GameObject& cart = f.runtime.createObject("Cart");
    cart.transform().setPosition({0, 0, 30});
    cart.addComponent<RigidBody>().isKinematic = true;
    GameObject& side = f.runtime.createObject("CartSide", &cart.transform());
    // The collider sits on a child of the body's object: a hit names the child but gives the
    // parent's rigid body.
    side.addComponent<CapsuleCollider>(0.5f, 2, Axis::X);
    f.run(0.02f);

    struct Case {
        Vec3 origin;
        Vec3 direction;
        bool hitTriggers;
        const char* name;
        float distance;
        Vec3 normal;
    };
    // The expected distance runs to the nearest face, so a 2 m box centred at z = 10 is hit after
    // 9. The second case passes a direction of length 2 and still expects 9, not 4.5, and goes
    // through Mist because triggers are left out. The normal faces back along the ray.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, "Mist", 4, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 2}, false, "Near", 9, {0, 0, -1}},
        {{0, 0, 15}, {0, 0, 1}, true, "Far", 4, {0, 0, -1}},
        {{0, 0, 15}, {0, 0, -1}, true, "Near", 4, {0, 0, 1}},
        {{0, 0, 40}, {0, 0, -1}, true, "CartSide", 9.5f, {0, 0, 1}},
        {{0, 5, 10}, {0, -1, 0}, true, "Near", 4, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = f.physics.raycast(c.origin, c.direction, 100, c.hitTriggers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject().name(), c.name);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0, 1e-3f);
    }
    // The third number is the ray's reach. Far's near face is 4 away, so a reach of 4.5 finds it
    // and 3.5 returns nothing.
    const auto within = f.physics.raycast({0, 0, 15}, {0, 0, 1}, 4.5f);
    ASSERT_TRUE(within);
    EXPECT_EQ(within->gameObject().name(), "Far");
    EXPECT_FALSE(f.physics.raycast({0, 0, 15}, {0, 0, 1}, 3.5f));
    EXPECT_FALSE(f.physics.raycast({0, 0, 0}, {0, 1, 0}));
    const auto cartHit = f.physics.raycast({0, 0, 40}, {0, 0, -1});
    ASSERT_TRUE(cartHit);
    EXPECT_EQ(cartHit->rigidBody(), cart.getComponent<RigidBody>());
}

}  // namespace
}  // namespace engine::test
