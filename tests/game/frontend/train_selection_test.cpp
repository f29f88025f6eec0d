/*
 * Drives the train selection page through a real runtime with scripted touches, then checks where
 * the camera goes, how far a finger moves a seat and which buttons take effect. The fixture
 * registers a hand-built scene, but nothing exists until open() loads it, so a test sets the store
 * and the global selection first. Each frame() carries input to the page, which moves the seat of
 * the selected train; the camera follows that seat as its target. Selection and menu state live in
 * globals, which is why the fixture clears them before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/shared_state.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/prefs/preferences.h"
#include "game/core/global_variables.h"
#include "game/frontend/selection_train_script.h"
#include "game/frontend/train_selection_camera.h"
#include "game/frontend/train_selection_handler.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {

using engine::Vec2;
using engine::Vec3;
using G = GlobalVariables;

constexpr Vec3 kTrainAt{10, 0, -8};
// Relative to its train. The height of 5.4 also serves as the lower bound in the nudge test: the
// trains stand at y 0, so a seat can go down by 5.4 and no further.
constexpr Vec3 kSeat{-2.6f, 5.4f, 20};
constexpr Vec3 kLookAt{0, 2, 3};

// The page with two trains, each with its seat and look-at point, and the
// camera; run until the nudge is allowed (1 s to the page, 1 s more).
class TrainSelectionTest : public ::testing::Test {
protected:
    // Only registers the scene. The globals outlive a test, so they are reset here, before
    // anything can read them.
    TrainSelectionTest() {
        engine::resetSharedState();
        engine::Log::clear();
        rt.addSystem<engine::Preferences>();
        input.setBackend(&script);
        rt.registerScene("TrainSelection", [this](engine::Scene& s) {
            page = &s.createObject("Page").addComponent<TrainSelectionHandler>();
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& train = s.createObject("Train");
                // The second train stands 9 m to the left of the first, at x 10 - 9 = 1, so the
                // two seats are distinct camera targets.
                train.transform().setPosition(kTrainAt + Vec3(-9.0f * static_cast<float>(i), 0, 0));
                engine::GameObject& seat = s.createObject("Seat", &train.transform());
                seat.transform().setLocalPosition(kSeat);
                engine::GameObject& look = s.createObject("LookAt", &train.transform());
                look.transform().setLocalPosition(kLookAt);
                auto& t = train.addComponent<SelectionTrainScript>();
                t.TrainFrontViewCameraPos = &seat.transform();
                t.TrainEngineTarget = &look.transform();
                // The order of this list is the selection index: train(0) is the first one made.
                page->_selectionTrainScrs.push_back(&t);
            }
            engine::GameObject& eye = s.createObject("Camera");
            // Well away from the first seat, which is at (7.4, 5.4, 12) in the world, so a camera
            // that did not move would fail the settling test.
            eye.transform().setPosition({0, 20, 40});
            camera = &eye.addComponent<TrainSelectionCamera>();
            camera->rotationDamping = 4;
            camera->_StaticPos = &s.createObject("Overview").transform();
            page->_cameraScr = camera;
        });
    }

    void open() {
        rt.loadScene("TrainSelection");
        run(2.2f);
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product that lands just under a whole
        // number loses none: 2.2 s is 132 frames and 0.1 s is 6.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) rt.frame(kFrame60);
    }
    engine::PreferenceStore& store() { return rt.system<engine::Preferences>()->store(); }
    SelectionTrainScript& train(int i) { return *page->_selectionTrainScrs[static_cast<size_t>(i)]; }
    // In the train's space, so it compares directly with kSeat wherever the train stands.
    Vec3 seat() { return train(0).TrainFrontViewCameraPos->localPosition(); }

    // One finger down at `from`, moved to `to`, lifted there.
    void drag(Vec2 from, Vec2 to, int id = 0) {
        // Press, move and lift each get a frame of their own, so the page sees them one after
        // another rather than all at once.
        script.touchBegan(from, id);
        rt.frame(kFrame60);
        script.touchMoved(to, id);
        rt.frame(kFrame60);
        script.touchEnded(to, id);
        rt.frame(kFrame60);
    }

    // Declared before the runtime so that it is destroyed after it: the input system is given this
    // object's address.
    engine::ScriptedInputBackend script;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    // Set while the scene is built, so null until open(), and pointed at the new objects each time
    // the scene loads again.
    TrainSelectionHandler* page = nullptr;
    TrainSelectionCamera* camera = nullptr;
};

TEST_F(TrainSelectionTest, TheCameraSettlesOnTheSeatLookingAtTheEngine) {
    open();
    run(2);
    const Vec3 seatAt = train(0).TrainFrontViewCameraPos->position();
    const Vec3 lookAt = train(0).TrainEngineTarget->position();
    EXPECT_LT(glm::distance(camera->transform().position(), seatAt), 0.05f);
    // A dot product above 0.999 means the view is within about 2.6 degrees of the line from the
    // seat to the engine.
    EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(lookAt - seatAt)), 0.999f);

    // Without a seat it falls back to its overview, more slowly.
    camera->ChangeTrainCamera(nullptr, train(0).TrainEngineTarget);
    EXPECT_EQ(camera->_Target, camera->_StaticPos);
    EXPECT_EQ(camera->fHeightDamping, TrainSelectionCamera::kFallbackDamping);
}

// Touch positions are in pixels with y growing upwards. The seat goes the finger's way across but
// the opposite way in height.
struct Nudge {
    Vec2 from, to;
    Vec3 moved;  // of the seat, in its parent's space
    const char* what;
};

TEST_F(TrainSelectionTest, AFingerNudgesTheSeatWithinItsBoundsFromInsideTheRegion) {
    open();
    // Without this the cases that expect no movement would pass on a page that was not yet taking
    // nudges.
    ASSERT_TRUE(page->mb_IsCameraRotationEnable);
    // At 1280 x 800 a nudge begins from x 160 to 1120 and y 80 to 720, edges included;
    // the seat moves 2 m either way, up 3 m and down to the ground.
    const Nudge cases[] = {
        {{640, 400}, {665, 400}, {0.5f, 0, 0}, "25 px right: half a metre right"},
        {{640, 400}, {640, 425}, {0, -0.5f, 0}, "25 px up: half a metre down"},
        {{640, 400}, {1240, 400}, {2, 0, 0}, "far right: 2 m"},
        {{640, 400}, {40, 400}, {-2, 0, 0}, "far left: 2 m"},
        {{640, 400}, {640, 100}, {0, 3, 0}, "far down: 3 m up"},
        {{640, 400}, {640, 790}, {0, -kSeat.y, 0}, "far up: down to the ground"},
        {{160, 80}, {185, 80}, {0.5f, 0, 0}, "from the region's lower left corner"},
        {{1120, 720}, {1095, 720}, {-0.5f, 0, 0}, "from its upper right corner"},
        {{159, 400}, {184, 400}, {0, 0, 0}, "from the left eighth"},
        {{1121, 400}, {1096, 400}, {0, 0, 0}, "from the right eighth"},
        {{640, 79}, {640, 104}, {0, 0, 0}, "from the bottom tenth"},
        {{640, 721}, {640, 696}, {0, 0, 0}, "from the top tenth"},
    };
    // Fifty pixels make a metre, and the result is then held to the bounds: 600 px to the right
    // would be 12 m but stops at 2, and 390 px up would be 7.8 m down but stops at the ground, 5.4
    // m below.
    for (const Nudge& c : cases) {
        SCOPED_TRACE(c.what);
        // Nudges add up, so each case has to start from the original place.
        train(0).ResetToOriginalPos();
        drag(c.from, c.to);
        const Vec3 moved = seat() - kSeat;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-4f);
        EXPECT_EQ(moved.z, 0);
    }

    // The region follows the window: at 800 x 600 it begins at x 100.
    input.setScreenSize({800, 600});
    // An eighth of 800 is 100, so a touch at 99 is outside and one at 100 is inside. The refused
    // drag leaves the seat alone, so the second needs no reset.
    train(0).ResetToOriginalPos();
    drag({99, 300}, {124, 300});
    EXPECT_EQ(seat(), kSeat);
    drag({100, 300}, {125, 300});
    EXPECT_NEAR(seat().x - kSeat.x, 0.5f, 1e-4f);
}

TEST_F(TrainSelectionTest, OnlyTheFirstFingerNudgesAndOnlyWhileThePageAllowsIt) {
    rt.loadScene("TrainSelection");
    // Half a second after the page has come and half a second before nudges are allowed. The drag
    // and the 0.7 s after it then carry the time past two seconds.
    run(1.5f);
    ASSERT_EQ(G::mMenuState, eMENU_STATE::TrainSelection);
    drag({640, 400}, {665, 400});
    EXPECT_EQ(seat(), kSeat) << "in the second after the page comes, the seat stays";
    run(0.7f);

    // A second finger is not followed; the first is, to where it lifts.
    script.touchBegan({640, 400}, 0);
    rt.frame(kFrame60);
    script.touchBegan({300, 300}, 1);
    script.touchMoved({640, 450}, 0);
    rt.frame(kFrame60);
    script.touchMoved({1000, 300}, 1);
    rt.frame(kFrame60);
    script.touchEnded({1000, 300}, 1);
    script.touchEnded({640, 475}, 0);
    rt.frame(kFrame60);
    // The second finger's 700 px to the right leave x alone. The first went from 400 to 475, which
    // is 75 px or 1.5 m down; its last 25 px came only with the lift, so the lifting point counts
    // too.
    EXPECT_NEAR(seat().x, kSeat.x, 1e-4f);
    EXPECT_NEAR(seat().y, kSeat.y - 1.5f, 1e-4f);

    // Busy, as while the camera flies: no nudge.
    G::mMenuState = eMENU_STATE::LevelSelection;
    train(0).ResetToOriginalPos();
    drag({640, 400}, {665, 400});
    EXPECT_EQ(seat(), kSeat);
}

TEST_F(TrainSelectionTest, MovingOnPutsTheNeighboursSeatsBack) {
    open();
    drag({640, 400}, {690, 400});
    ASSERT_NE(seat(), kSeat);
    page->OnButtonClick("Next");
    // Six frames are enough for the new target and the reset, though not for the camera to arrive,
    // so the seat goes back as the move begins.
    run(0.1f);
    EXPECT_EQ(camera->_Target, train(1).TrainFrontViewCameraPos);
    EXPECT_EQ(seat(), kSeat);
}

// What the page does not offer does nothing if it arrives all the same (a
// key, a script): a train already owned is not paid for again, and a train
// not owned is not played.
TEST_F(TrainSelectionTest, ButtonsThePageDoesNotOfferDoNothing) {
    store().setInt(G::sTotalCoinsAvaliable, 50000);
    // One character for each train, in list order, with 1 for owned: here the first two are. After
    // "Next" the page is on the second, so "Buy" has nothing to sell.
    store().setString(G::sTrainsUnlockedString, "1100000000");
    open();
    page->OnButtonClick("Next");
    run(2);
    ASSERT_EQ(G::i_CurrentTrainSelected, 1);
    for (const char* name : {"Buy", "freeCash", "ZarnBackButton", "Shop"}) {
        page->OnButtonClick(name);
        EXPECT_EQ(store().getInt(G::sTotalCoinsAvaliable), 50000) << name;
        EXPECT_FALSE(store().hasKey(G::sTotalTrainsUnlocked)) << name;
        EXPECT_EQ(G::i_CurrentTrainSelected, 1) << name;
    }

    // Takes the second train away while the page is open, so "Play" has to be refused by what the
    // store says now, not by what it said at the start.
    store().setString(G::sTrainsUnlockedString, "1000000000");
    page->OnButtonClick("Play");
    run(1);
    EXPECT_EQ(page->mState, e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled);
    EXPECT_FALSE(engine::Log::contains("Train selection leaves"));
}

TEST_F(TrainSelectionTest, ASelectionOutsideTheTrainsStartsAtTheFirst) {
    // One value below the list and two beyond it. Each open() builds the scene anew, so every
    // stale value meets a fresh page.
    for (int stale : {-1, 10, 57}) {
        G::i_CurrentTrainSelected = stale;
        open();
        EXPECT_EQ(G::i_CurrentTrainSelected, 0) << stale;
        EXPECT_EQ(camera->_Target, train(0).TrainFrontViewCameraPos) << stale;
    }
}

}  // namespace
}  // namespace railhop
