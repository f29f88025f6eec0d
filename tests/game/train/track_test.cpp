/*
 * Checks how a junction routes a train by switching rail colliders, and how its direction board
 * and slider react. JunctionTest lays two branches from one point and hands them to a
 * TrackChangeHandler, which prepares them on the first frame and swaps them on OnChangeTrackClick.
 * IndicatorTest puts a board on a trigger volume and reads back the materials it picks. The tests
 * fill in the fields before the first run, whose frame does the set-up.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/ui/slider.h"
#include "game/train/track_change_handler.h"
#include "game/train/track_changer_indicator.h"
#include "game/train/train_direction_change_controller.h"
#include "tests/game/train/train_fixture.h"

namespace railhop::test {
namespace {

class JunctionTest : public TrainFixture {
protected:
    // A junction at z = 40 whose branches are parents of rail segments:
    // straight on, or `newSegments` arcs of 10 degrees to the right.
    TrackChangeHandler& junction(const std::string& name, float z, int currentSegments, int newSegments) {
        engine::GameObject& o = rt.createObject(name);
        rt.createObject(name + "Board", &o.transform());  // first child: the direction board
        engine::GameObject& current = rt.createObject(name + "Current");
        engine::GameObject& branch = rt.createObject(name + "New");
        for (int i = 0; i < currentSegments; ++i) {
            rail(name + "C" + std::to_string(i), engine::RailShape::straight(10), {0, 0, z + 10.0f * i},
                 &current.transform());
        }
        // Each arc starts where the previous one ended and is turned 10 degrees further, so three
        // arcs leave the branch heading 30 degrees. Both branches begin at the same z, and the
        // enabled colliders decide which one a train takes.
        Vec3 at{0, 0, z};
        float yaw = 0;
        for (int i = 0; i < newSegments; ++i) {
            const engine::RailSegment& arc =
                rail(name + "N" + std::to_string(i), engine::RailShape::arc(80, 10), at, &branch.transform(), yaw);
            at = arc.endPoint();
            yaw += 10;
        }
        auto& h = o.addComponent<TrackChangeHandler>();
        h._CurrentTrack = &current.transform();
        h._NewTrack = &branch.transform();
        return h;
    }

    // Flags come in child order, and a child without a collider adds no entry, so the result can
    // be shorter than the child list.
    static std::vector<bool> open(const engine::Transform& track) {
        std::vector<bool> flags;
        for (engine::Transform* c : track.children()) {
            if (auto* collider = c->gameObject().getComponent<engine::Collider>()) flags.push_back(collider->enabled());
        }
        return flags;
    }
};

TEST_F(JunctionTest, SetUpOpensTheCurrentBranchAndASwitchTakesOnlyItsFirstThreeSegments) {
    TrackChangeHandler& h = junction("J", 40, 5, 5);
    rt.createObject("Marker", h._NewTrack);  // no collider: skipped
    // The current branch is closed by hand first, so a true after the frame can only come from the
    // handler's set-up.
    for (engine::Transform* c : h._CurrentTrack->children())
        c->gameObject().getComponent<engine::Collider>()->setEnabled(false);
    run(kFrame);
    EXPECT_EQ(open(*h._CurrentTrack), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(open(*h._NewTrack), (std::vector<bool>(5, false)));

    h.OnChangeTrackClick();
    EXPECT_EQ(open(*h._CurrentTrack), (std::vector<bool>(5, false)));
    EXPECT_EQ(open(*h._NewTrack), (std::vector<bool>(5, true)));
    h.OnChangeTrackClick();  // no way back
    EXPECT_EQ(open(*h._NewTrack), (std::vector<bool>(5, true)));
}

TEST_F(JunctionTest, AJunctionWithoutBothBranchesDoesNothing) {
    TrackChangeHandler& half = junction("Half", 40, 3, 3);
    // The pointer is kept because the field is cleared before the first frame. With one branch
    // unset, neither the set-up nor the click touches a collider, and both branches stay open as
    // built.
    engine::Transform* branch = half._NewTrack;
    half._NewTrack = nullptr;
    run(kFrame);
    half.OnChangeTrackClick();
    EXPECT_EQ(open(*half._CurrentTrack), (std::vector<bool>(3, true)));
    EXPECT_EQ(open(*branch), (std::vector<bool>(3, true)));
}

TEST_F(JunctionTest, ASwitchedJunctionTakesTheTrainOntoTheOtherBranch) {
    rail("Approach", engine::RailShape::straight(40), {0, 0, 0});
    TrackChangeHandler& h = junction("J", 40, 3, 3);
    const engine::RailSegment& lastArc = *h._NewTrack->child(2)->gameObject().getComponent<engine::RailSegment>();
    // Beyond carries on from the third arc at its final heading of 30 degrees, and Main from the
    // end of the straight branch at 40 + 3 x 10 = 70. Both routes have rail, so the segment found
    // at the end tells which way the train went.
    rail("Beyond", engine::RailShape::straight(200), lastArc.endPoint(), nullptr, 30);
    rail("Main", engine::RailShape::straight(200), {0, 0, 70});
    TrainRig t = train(20);
    run(kFrame);
    t.vehicle->setSpeed(5);
    // At about 5 m/s, two seconds move the locomotive's front from 25 to about 35, short of the
    // junction at 40.
    run(2);
    h.OnChangeTrackClick();  // before the train reaches the points
    run(14);
    ASSERT_TRUE(t.vehicle->isOnRails());
    EXPECT_EQ(&t.vehicle->segmentUnder(*t.engineBody)->gameObject(), rt.find("Beyond"));
    EXPECT_GT(t.engineBody->transform().position().x, 10);
    // The carriage follows the locomotive's way.
    EXPECT_GT(t.coachBody->transform().position().x, 5);
}

TEST_F(JunctionTest, ASwitchLeftUndoneKeepsTheTrainOnTheCurrentBranch) {
    rail("Approach", engine::RailShape::straight(40), {0, 0, 0});
    junction("J", 40, 3, 3);
    rail("Main", engine::RailShape::straight(200), {0, 0, 70});
    TrainRig t = train(20);
    run(kFrame);
    t.vehicle->setSpeed(5);
    // 16 s at about 5 m/s is 80 m, which puts the locomotive near z = 100, well onto Main.
    run(16);
    ASSERT_TRUE(t.vehicle->isOnRails());
    EXPECT_EQ(&t.vehicle->segmentUnder(*t.engineBody)->gameObject(), rt.find("Main"));
    EXPECT_NEAR(t.engineBody->transform().position().x, 0, 1e-3f);
}

class IndicatorTest : public TrainFixture {
protected:
    TrackChangerIndicator& board(eTRIGGER_STATE kind, eDIRECTION_TO_CHANGE real, eDIRECTION_TO_CHANGE fake) {
        TriggerPropertiesForTrain& p = volume("Board", 500, kind);
        p.mDirection = real;
        // Passing None as the fake direction describes a board with just the real turn.
        p.mb_IsFakeDirectionAvalaiable = fake != eDIRECTION_TO_CHANGE::None;
        p.mFakeDirection = fake;
        auto& b = p.gameObject().addComponent<TrackChangerIndicator>();
        for (size_t i = 0; i < 3; ++i) {
            engine::GameObject& arrow = rt.createObject("Arrow" + std::to_string(i), &p.transform());
            arrow.transform().setLocalPosition({0.5f, 1, 0});
            arrow.addComponent<engine::MeshRenderer>();
            b._PathIndicator[i] = &arrow.transform();
            // Numbered material names let shown tell both the colour and the arrow slot.
            b._RedMaterial[i] = std::make_shared<engine::Material>(engine::Material{"red" + std::to_string(i)});
            b._GreenMaterial[i] = std::make_shared<engine::Material>(engine::Material{"green" + std::to_string(i)});
        }
        b._color1 = {0, 1, 0, 1};
        b._color2 = {0, 0.3f, 0, 1};
        return b;
    }
    static std::string shown(const TrackChangerIndicator& b, size_t i) {
        return b._PathIndicator[i]->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterial()->name;
    }
};

TEST_F(IndicatorTest, TheRealTurnBlinksGreenEvenWhenAnotherIsAskedFor) {
    TrackChangerIndicator& b =
        board(eTRIGGER_STATE::DirectionChangeEnable, eDIRECTION_TO_CHANGE::Left, eDIRECTION_TO_CHANGE::Right);
    run(kFrame);
    EXPECT_EQ(shown(b, 0), "red0");
    // The real turn, Left, lights slot 1. The other two stay red, so the fake Right gets no green.
    EXPECT_EQ(shown(b, 1), "green1");
    EXPECT_EQ(shown(b, 2), "red2");
    EXPECT_EQ(b._PathIndicator[1]->localPosition(), Vec3(-0.2f, 1, 0));
    ASSERT_NE(b._MaterialForEnabled, nullptr);

    const engine::Color start = b._MaterialForEnabled->color;
    // With frames of 0.02 s the checks fall at about 0.48, 0.54 and 1.08 s from the start: still
    // unchanged, then _color2, then back to _color1. The first two sit close to either side of a
    // switch, so changing these run times can move a check across it.
    run(0.46f);
    EXPECT_EQ(b._MaterialForEnabled->color, start);
    run(0.06f);
    EXPECT_EQ(b._MaterialForEnabled->color, b._color2);
    run(0.54f);
    EXPECT_EQ(b._MaterialForEnabled->color, b._color1);
    // The blink is the board's own copy; the shared green is untouched.
    EXPECT_EQ(b._GreenMaterial[1]->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(IndicatorTest, ABoardOnAnEndOfWindowVolumeStaysRed) {
    TrackChangerIndicator& b =
        board(eTRIGGER_STATE::DirectionChangeDisable, eDIRECTION_TO_CHANGE::Right, eDIRECTION_TO_CHANGE::None);
    // The blink in the test above switches well within a second; here no arrow turns green and no
    // blink material is made.
    run(1);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shown(b, i), "red" + std::to_string(i));
    EXPECT_EQ(b._MaterialForEnabled, nullptr);
}

TEST_F(TrainFixture, TheJunctionSliderSpringsBackWhenLetGo) {
    engine::GameObject& o = rt.createObject("DirectionChangeSlider");
    auto& slider = o.addComponent<engine::Slider>();
    slider.setRange(-1, 1);
    auto& spring = o.addComponent<TrainDirectionChangeController>();
    slider.setValue(0.8f);
    engine::PointerEvent up;
    // The handler is called directly and no frame is run, so the value has to be back at 0, the
    // middle of the range, as soon as the pointer is released.
    spring.onPointerUp(up);
    EXPECT_EQ(slider.value(), 0);
}

}  // namespace
}  // namespace railhop::test
