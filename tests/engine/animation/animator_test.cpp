/*
 * Checks the animator through a real runtime: a bool parameter moves a two-state controller
 * between rest and a leg swing, frames of a fixed step advance the clip, and the pose is read back
 * from the child's transform. The controller is built anew for each test, so parameter values set
 * in one can't leak into another.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

constexpr float kStep = 0.02f;

// Idle by default; Walk swings the "Leg" child to and fro over one second.
std::shared_ptr<AnimatorController> walker() {
    auto swing = std::make_shared<AnimationClip>();
    swing->name = "Swing";
    swing->length = 1;
    swing->tracks.push_back(
        {"Leg", AnimationClip::Property::LocalEuler, {{0, Vec3(0)}, {0.5f, Vec3(40, 0, 0)}, {1, Vec3(0)}}});
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Walk", false}, {"Run", false}};
    c->states = {{"Idle", nullptr}, {"Walk", swing}};
    c->transitions = {{"", "Walk", {{"Walk", true}}}, {"Walk", "Idle", {{"Walk", false}}}};
    return c;
}

TEST(AnimatorTest, ParametersDriveTheStateAndTheClipPosesTheChild) {
    Runtime rt;
    GameObject& man = rt.createObject("Man");
    GameObject& leg = rt.createObject("Leg", &man.transform());
    Animator& anim = man.addComponent<Animator>(walker());
    EXPECT_EQ(anim.currentState(), "Idle");

    anim.setBool("Walk", true);
    EXPECT_TRUE(anim.getBool("Walk"));
    // The first frame both takes the transition and advances the clip by its own step, so 13
    // frames give 13 x 0.02 = 0.26 s. That lies on the rise from 0 to 40 degrees, which lasts 0.5
    // s, so x should be about 20.8.
    for (int i = 0; i < 13; ++i) rt.frame(kStep);  // 0.26 s into the walk
    EXPECT_EQ(anim.currentState(), "Walk");
    EXPECT_NEAR(leg.transform().localEulerAngles().x, 40 * 0.26f / 0.5f, 0.01f);

    anim.setBool("Walk", false);
    rt.frame(kStep);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim.stateTime(), kStep);
}

TEST(AnimatorTest, UnknownParameterIsIgnoredWithALogLine) {
    Runtime rt;
    GameObject& man = rt.createObject("Man");
    Animator& anim = man.addComponent<Animator>(walker());
    Log::clear();
    anim.setBool("Fly", true);
    EXPECT_FALSE(anim.hasParameter("Fly"));
    EXPECT_FALSE(anim.getBool("Fly"));
    EXPECT_TRUE(Log::contains("no parameter \"Fly\""));

    // A copy starts from the controller's values, not the original's.
    anim.setBool("Run", true);
    Animator copy(anim);
    EXPECT_FALSE(copy.getBool("Run"));
}

}  // namespace
}  // namespace engine
