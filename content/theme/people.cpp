/*
 * Builds the passengers as simple box figures and the animation controller they can share.
 * makePassengerController() defines looping clips for standing, walking, phoning and waving, with
 * tracks that name the limbs they turn. buildPassenger() makes a body with four child limbs under
 * those same names, attaches the controller and sets the selector's flags for the wanted pose. The
 * limb names are the link between the two halves: rename one in the clips or in the figure and
 * that limb no longer moves.
 */
#include "content/theme/people.h"

#include <array>
#include <string>

#include "content/props/shape_builder.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/train/character_anim_selector.h"

namespace railhop::content {
namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::Vec3;

struct Clothes {
    Color top, legs, skin, hair;
};

constexpr std::array<Clothes, 8> kClothes{{
    {{0.78f, 0.2f, 0.18f, 1}, {0.18f, 0.22f, 0.35f, 1}, {0.93f, 0.76f, 0.62f, 1}, {0.25f, 0.16f, 0.1f, 1}},
    {{0.2f, 0.45f, 0.75f, 1}, {0.25f, 0.25f, 0.27f, 1}, {0.7f, 0.5f, 0.36f, 1}, {0.08f, 0.07f, 0.07f, 1}},
    {{0.95f, 0.8f, 0.25f, 1}, {0.3f, 0.22f, 0.18f, 1}, {0.96f, 0.8f, 0.68f, 1}, {0.78f, 0.6f, 0.3f, 1}},
    {{0.28f, 0.6f, 0.35f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.45f, 0.3f, 0.2f, 1}, {0.1f, 0.08f, 0.07f, 1}},
    {{0.6f, 0.3f, 0.65f, 1}, {0.2f, 0.28f, 0.45f, 1}, {0.9f, 0.72f, 0.58f, 1}, {0.45f, 0.25f, 0.12f, 1}},
    {{0.92f, 0.92f, 0.9f, 1}, {0.35f, 0.3f, 0.26f, 1}, {0.62f, 0.44f, 0.3f, 1}, {0.15f, 0.12f, 0.1f, 1}},
    {{0.9f, 0.5f, 0.2f, 1}, {0.22f, 0.2f, 0.2f, 1}, {0.95f, 0.78f, 0.66f, 1}, {0.6f, 0.58f, 0.55f, 1}},
    {{0.25f, 0.3f, 0.38f, 1}, {0.4f, 0.35f, 0.28f, 1}, {0.85f, 0.66f, 0.52f, 1}, {0.3f, 0.2f, 0.12f, 1}},
}};

// Small props: the gameplay camera leaves this layer out beyond 200 m.
constexpr int kPeopleLayer = 9;

// Parameters the selector writes; all of them must exist on the controller.
constexpr const char* kParameters[] = {"Run",         "Walk",          "Dead",          "Idle",      "Dancing",
                                       "Sitting",     "Crouch",        "ClimbingRope",  "Shoot",     "WithGun",
                                       "PsycoRun",    "SlowRun",       "SittingOnRoad", "Yelling",   "TalkingOnPhone",
                                       "GirlTalking", "TellingSecret", "Hanging",       "NormalWalk"};

// Five evenly spaced keys go out, through the middle, back and out again: an amplitude of 28 with
// phase 1 gives 28, 0, -28, 0, 28. The first and last keys match, so the loop has no jump. The
// phase is a factor, not a time offset; -1 mirrors the swing. The length has to equal the clip's
// own.
AnimationClip::Track swing(const std::string& limb, float amplitude, float phase, float length) {
    AnimationClip::Track t{limb, AnimationClip::Property::LocalEuler, {}};
    for (int i = 0; i <= 4; ++i) {
        const float time = length * static_cast<float>(i) / 4;
        const float s = (i % 2 == 1) ? 0 : ((i / 2) % 2 == 0 ? 1.0f : -1.0f);
        t.keys.push_back({time, Vec3(amplitude * s * phase, 0, 0)});
    }
    return t;
}

// Two equal keys keep the limb still. The second stands at 1 whatever the clip's length, which
// does no harm in the 0.8 long wave because the value never changes.
AnimationClip::Track hold(const std::string& limb, const Vec3& euler) {
    return {limb, AnimationClip::Property::LocalEuler, {{0, euler}, {1, euler}}};
}

std::shared_ptr<const AnimationClip> clip(std::string name, float length, std::vector<AnimationClip::Track> tracks) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = length;
    c->loop = true;
    c->tracks = std::move(tracks);
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> makePassengerController() {
    auto c = std::make_shared<AnimatorController>();
    // The parameters start out false, which satisfies the conditions of the Idle transition until
    // a selector sets something else.
    for (const char* p : kParameters) c->parameters[p] = false;
    const float step = 0.9f;
    const auto still = [](Vec3 armL, Vec3 armR) {
        return std::vector<AnimationClip::Track>{hold("LegL", Vec3(0)), hold("LegR", Vec3(0)), hold("ArmL", armL),
                                                 hold("ArmR", armR)};
    };
    // In the walk each arm has the opposite sign to the leg on its own side, so it swings together
    // with the other leg. The standing clips still hold all four limbs, which keeps a leg from
    // staying bent after a walk.
    c->states = {
        {"Idle", clip("idle", 1, still(Vec3(0, 0, -4), Vec3(0, 0, 4)))},
        {"Walk", clip("walk", step,
                      {swing("LegL", 28, 1, step), swing("LegR", 28, -1, step), swing("ArmL", 22, -1, step),
                       swing("ArmR", 22, 1, step)})},
        {"Phone", clip("phone", 1, still(Vec3(0, 0, -4), Vec3(-150, 0, -25)))},
        {"Wave", clip("wave", 0.8f,
                      {hold("LegL", Vec3(0)),
                       hold("LegR", Vec3(0)),
                       hold("ArmL", Vec3(0, 0, -4)),
                       {"ArmR",
                        AnimationClip::Property::LocalEuler,
                        {{0, Vec3(-160, 0, -30)}, {0.4f, Vec3(-160, 0, 10)}, {0.8f, Vec3(-160, 0, -30)}}}})},
    };
    // The first transition whose conditions hold wins: walking beats any pose.
    c->transitions = {
        {"", "Walk", {{"Walk", true}}},
        {"", "Walk", {{"NormalWalk", true}}},
        {"", "Phone", {{"Walk", false}, {"TalkingOnPhone", true}}},
        {"", "Wave", {{"Walk", false}, {"Yelling", true}}},
        {"", "Idle", {{"Walk", false}, {"NormalWalk", false}, {"TalkingOnPhone", false}, {"Yelling", false}}},
    };
    return c;
}

engine::GameObject& buildPassenger(engine::Scene& scene, engine::Transform* parent,
                                   const std::shared_ptr<const AnimatorController>& controller,
                                   const std::shared_ptr<engine::Material>& material, int variant, PassengerPose pose,
                                   const Vec3& at, float yaw) {
    // Variants repeat after 8. The height has a cycle of 4, from 0.94 to 1.06, so a set of clothes
    // keeps the same height: variant 5 and variant 13 both use the sixth set at 0.98.
    const Clothes& c = kClothes[static_cast<size_t>(variant) % kClothes.size()];
    const float tall = 0.94f + 0.04f * static_cast<float>(variant % 4);
    engine::GameObject& person = scene.createObject("Passenger", parent);
    // Position and yaw are local, so they are read in the parent's space.
    person.transform().setLocalPosition(at);
    person.transform().setLocalEulerAngles({0, yaw, 0});
    person.transform().setLocalScale(Vec3(tall));
    person.setLayer(kPeopleLayer);

    ShapeBuilder b;
    b.setColor(c.top);
    b.box({0, 1.22f, 0}, {0.46f, 0.6f, 0.26f});
    b.setColor(c.skin);
    b.box({0, 1.6f, 0}, {0.26f, 0.3f, 0.26f});
    b.setColor(c.hair);
    b.box({0, 1.76f, -0.02f}, {0.28f, 0.08f, 0.28f});
    // The same builder goes on to make the limbs, so it relies on take() leaving it empty;
    // otherwise each limb would carry the body's boxes too.
    person.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()), material);

    const auto limb = [&](const char* name, const Vec3& pivot, const Color& color, float length, float width) {
        engine::GameObject& o = scene.createObject(name, &person.transform());
        o.transform().setLocalPosition(pivot);
        o.setLayer(kPeopleLayer);
        b.setColor(color);
        // The box hangs down from the object's origin, so a rotation swings it from the hip or
        // shoulder and not about its middle. A leg 0.9 long from a pivot at 0.92 ends 0.02 above
        // the ground.
        b.box({0, -length / 2, 0}, {width, length, width});
        if (std::string(name).starts_with("Arm")) {
            // An arm gets a skin-coloured hand below the sleeve, within the same mesh, so it moves
            // with the arm.
            b.setColor(c.skin);
            b.box({0, -length - 0.05f, 0}, {width * 0.9f, 0.1f, width * 0.9f});
        }
        o.addComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(b.take()), material);
    };
    limb("LegL", {-0.12f, 0.92f, 0}, c.legs, 0.9f, 0.18f);
    limb("LegR", {0.12f, 0.92f, 0}, c.legs, 0.9f, 0.18f);
    limb("ArmL", {-0.3f, 1.48f, 0}, c.top, 0.58f, 0.13f);
    limb("ArmR", {0.3f, 1.48f, 0}, c.top, 0.58f, 0.13f);

    person.addComponent<engine::Animator>(controller);
    CharacterAnimSelector& selector = person.addComponent<CharacterAnimSelector>();
    // At most one of the three flags is true. A pose that matches none leaves them all false.
    selector.idle = pose == PassengerPose::Idle;
    selector.talkingOnPhone = pose == PassengerPose::Phone;
    selector.yelling = pose == PassengerPose::Wave;
    selector._changeState = true;
    return person;
}

}  // namespace railhop::content
