/*
 * Pins down the conventions of the transform maths: left-handed axes with Y up, angles in degrees
 * and roll applied before yaw. It then checks parenting, looking at a target and lookup by path on
 * objects made in a Runtime. Most expected values are worked out by hand from quarter turns, so a
 * wrong sign or order lands on another axis.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "tests/expect_near.h"

namespace engine {
namespace {

constexpr float kExact = 1e-4f;  // transforms compose without loss beyond float rounding

TEST(TransformTest, RotationsFollowTheLeftHandedYUpConvention) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}},    // yaw right turns +Z to +X
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},   // positive pitch tips the nose down
        {{0, 0, 90}, {0, 0, 1}},    // roll leaves forward alone
        {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        expectNear(math::fromEuler(c.euler) * math::kForward, c.forward, kExact);
    }
    // Roll applies before yaw: roll 90 sends up to -X, then yaw 90 sends -X to +Z.
    // (Yaw first would leave up alone and the roll would end at -X.)
    expectNear(math::fromEuler({0, 90, 90}) * math::kUp, {0, 0, 1}, kExact);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 angles[] = {{10, 20, 30}, {350, 5, 0}, {45, 270, 15}, {0, 0, 0}, {300, 100, 200}};
    for (const Vec3& a : angles) {
        const Quat q = math::fromEuler(a);
        const Quat back = math::fromEuler(math::toEuler(q));
        // A quaternion and its negative are the same rotation, hence the absolute dot product; the
        // angles themselves may come back as a different but equal triple.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << a.x << "," << a.y << "," << a.z;
    }
    expectNear(math::toEuler(math::fromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(TransformTest, ParentingComposesAndKeepsWorldPoseOnRequest) {
    Runtime rt;
    GameObject& parent = rt.createObject("parent");
    GameObject& child = rt.createObject("child");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});

    child.transform().setLocalPosition({0, 0, 1});
    // With false the local position stays (0, 0, 1): scaled by 2 it is (0, 0, 2), yaw 90 turns it
    // to (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    child.transform().setParent(&parent.transform(), false);
    expectNear(child.transform().position(), {12, 0, 0}, kExact);
    expectNear(child.transform().forward(), {1, 0, 0}, kExact);

    // With true the world pose stays, so the parent's scale of 2 has to move into the child's own
    // scale.
    child.transform().setParent(nullptr, true);
    expectNear(child.transform().position(), {12, 0, 0}, kExact);
    expectNear(child.transform().lossyScale(), {2, 2, 2}, kExact);

    // Keeping the world pose now means solving for the local one: (12, 0, 0) less (10, 0, 0),
    // turned back and halved, is (0, 0, 1) again.
    child.transform().setParent(&parent.transform(), true);
    expectNear(child.transform().position(), {12, 0, 0}, kExact);
    expectNear(child.transform().localPosition(), {0, 0, 1}, kExact);
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1}, kExact);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    Runtime rt;
    GameObject& cam = rt.createObject("cam");
    cam.transform().setPosition({0, 5, -10});
    cam.transform().lookAt({0, 5, 10});
    expectNear(cam.transform().forward(), {0, 0, 1}, kExact);
    cam.transform().lookAt({10, 5, -10});
    expectNear(cam.transform().forward(), {1, 0, 0}, kExact);
    expectNear(cam.transform().up(), {0, 1, 0}, kExact);
    // Here the view direction is parallel to world up, which leaves the roll open, so just forward
    // is checked.
    cam.transform().lookAt({0, 0, -10});  // straight down
    expectNear(cam.transform().forward(), {0, -1, 0}, kExact);
}

TEST(TransformTest, FindByPathAndCycleGuard) {
    Runtime rt;
    GameObject& a = rt.createObject("A");
    GameObject& b = rt.createObject("B", &a.transform());
    GameObject& c = rt.createObject("C", &b.transform());
    EXPECT_EQ(a.transform().find("B/C"), &c.transform());
    // A path starts at the direct children, so a grandchild is not found by its bare name.
    EXPECT_EQ(a.transform().find("C"), nullptr);
    a.transform().setParent(&c.transform());  // would make a cycle: refused
    EXPECT_EQ(a.transform().parent(), nullptr);
}

}  // namespace
}  // namespace engine
