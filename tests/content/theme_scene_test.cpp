/*
 * Loads the theme's gameplay scenes without a window and checks that what the game looks up,
 * drives on, hears and draws is really there. Apart from the broken-file test, which registers
 * scenes on a bare Runtime, each test builds a GameWorld, loads a level, may run some frames, and
 * then reads scene objects by name. GamePlayManager::Instance, SoundController::Instance and
 * GlobalVariables are state shared by the whole process, so they are read only after load(). Two
 * ways of driving are used: a Probe runs the rails physically, while the volumes test calls the
 * locomotive's collision handler directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/layout/track_layout.h"
#include "content/sprites/game_sprites.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rail_vehicle.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/tween/path_mover.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cameras/camera_smooth_follow_with_rotation.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_enabler.h"
#include "game/services/button_anims.h"
#include "game/train/sound_controller.h"
#include "game/train/track_change_handler.h"
#include "game/train/train_collision_handler.h"
#include "game/train/train_movement_script.h"
#include "game/train/train_signal_controller.h"
#include "game/cameras/falling_snow.h"
#include "tests/content/game_world.h"
#include "tests/content/theme_fixtures.h"

namespace railhop::content::test {
namespace {

using engine::GameObject;

// Every level of the theme that has a plan.
std::vector<int> plannedLevels() {
    std::vector<int> levels;
    // The level numbers come from the library and not from a list here, so a newly planned level
    // gets its cases without a change to this file.
    for (const LevelPlan* l : GameWorld::library()->levelsOf(*GameWorld::library()->theme(kTheme))) {
        levels.push_back(l->level);
    }
    return levels;
}

// Walks the whole scene instead of stopping at the first match, so duplicates show up as 2 or
// more. Adding the bool counts 1 for a match. Names are compared whole: "Level1" does not count
// "Level10".
int activeCount(engine::Runtime& rt, const std::string& name) {
    int n = 0;
    for (const auto& o : rt.activeScene().objects()) n += o->activeInHierarchy() && o->name() == name;
    return n;
}

TEST(ThemeSceneTest, ABrokenDataFileLeavesTheGameplayScenesOutAndSaysWhere) {
    std::vector<DataFile> files;
    // Declared outside the loop so that the altered text is still alive when registerThemeScenes
    // reads the list, however DataFile holds it.
    std::string broken;
    for (const DataFile& f : embeddedDataFiles()) {
        if (f.name == "content/levels/level_03.toml") {
            broken = std::string(f.text);
            // The 12 characters of the first "radius = 250" become "radius = 25", which is still
            // well-formed TOML, so it is the value that gets refused and not the syntax. If the
            // fragment ever leaves the file, find() gives npos and replace() throws, so the test
            // cannot go on with an unbroken file.
            broken.replace(broken.find("radius = 250"), 12, "radius = 25");
            files.push_back({f.name, broken});
        } else {
            files.push_back(f);
        }
    }
    // The log is shared by the whole process. Without this, a line left by an earlier test could
    // satisfy the contains() check below.
    engine::Log::clear();
    engine::Runtime rt;
    EXPECT_FALSE(registerThemeScenes(rt, files));
    EXPECT_FALSE(rt.hasScene(kTheme));
    EXPECT_TRUE(engine::Log::contains("content/levels/level_03.toml:")) << "the log names the file and line";
    // The same runtime is used again on purpose: a refused set of files must leave nothing behind
    // that keeps a good set from registering.
    EXPECT_TRUE(registerThemeScenes(rt, embeddedDataFiles()));
    EXPECT_TRUE(rt.hasScene(kTheme));
}

// One case per level, so that each stays short as the levels grow in number.
class EachLevel : public ::testing::TestWithParam<int> {};

// Names the cases, so that level 3 is listed as "Level3" and not by its index. GoogleTest accepts
// only letters, digits and underscores here, and each name must be unique.
std::string levelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

TEST_P(EachLevel, HoldsEveryObjectTheGameLooksUpByName) {
    const int level = GetParam();
    GameWorld w;
    w.load(level);
    engine::Runtime& rt = w.runtime;

    // Exactly one level is switched on, and its data is the level's.
    for (int other : plannedLevels()) {
        // Checking the other levels for 0 matters as much as the 1: two levels switched on
        // together would give two objects for a name such as TrainPos.
        EXPECT_EQ(activeCount(rt, "Level" + std::to_string(other)), other == level ? 1 : 0);
    }
    for (const char* name : {"LevelData", "TrainPos", "Pos1", "Pos2", "Pos3"}) {
        EXPECT_EQ(activeCount(rt, name), 1) << name;
    }
    // ASSERT and not EXPECT, because the next line dereferences the result. The same pattern is
    // used wherever a looked-up object is read afterwards.
    ASSERT_NE(rt.find("LevelData"), nullptr);
    EXPECT_EQ(rt.find("LevelData")->getComponent<LevelData>()->mi_Level, level);
    EXPECT_GE(activeCount(rt, "StationViewLeft"), 1);
    EXPECT_GE(activeCount(rt, "StationViewRight"), 1);

    // Each name is paired with the component it must carry, since finding the object alone is not
    // enough. The lambdas capture nothing, so they convert to plain function pointers. Names must
    // match the scene letter for letter, "LC_LevleNo" included.
    const std::vector<std::pair<const char*, bool (*)(const GameObject&)>> ui = {
        {"SpeedText", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"WarningText", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"MaxSpeedText", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"XPGained", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"InstructionText", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"CurrentLevel", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"LF_Title", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"LF_LevelNo", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"LC_LevleNo", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"LC_XPEarned", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"LC_RewardEarned", [](const GameObject& o) { return o.getComponent<engine::UiText>() != nullptr; }},
        {"LevelTimer", [](const GameObject& o) { return o.getComponent<GameTimerHandler>() != nullptr; }},
        {"Accelerometer", [](const GameObject& o) { return o.getComponent<engine::Slider>() != nullptr; }},
        {"DirectionChangeSlider", [](const GameObject& o) { return o.getComponent<engine::Slider>() != nullptr; }},
        {"InsBG", [](const GameObject& o) { return o.getComponent<engine::UiImage>() != nullptr; }},
        {"GamePlayUICanvas", [](const GameObject& o) { return o.getComponent<engine::Canvas>() != nullptr; }},
    };
    for (const auto& [name, holds] : ui) {
        const GameObject* o = rt.find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_TRUE(holds(*o)) << name;
    }
    for (const char* panel : {"LevelComplete", "LevelFailed", "PausePopUp"}) {
        const GameObject* o = rt.find(panel);
        ASSERT_NE(o, nullptr) << panel;
        EXPECT_NE(o->getComponent<ButtonAnims>(), nullptr) << panel;
        // A panel is hidden by a disabled Canvas while its object is still found by find().
        // Deactivating the object instead would be a different way of hiding it and is not what
        // this checks.
        EXPECT_FALSE(o->getComponent<engine::Canvas>()->enabled()) << panel << " shows before it is called for";
    }
    for (int i = 1; i <= 3; ++i) {
        // A std::string and not a const char*, so that + joins the number on: Star1 to Star3 and
        // LC_Star1 to LC_Star3. Adding to_string's result to a literal would work too, but the
        // failure text uses the same name.
        for (const std::string name : {"Star", "LC_Star"}) {
            const GameObject* star = rt.find(name + std::to_string(i));
            ASSERT_NE(star, nullptr) << name << i;
            EXPECT_FALSE(star->getComponent<engine::UiImage>()->enabled())
                << name << i << " is lit before it is earned";
        }
        EXPECT_NE(rt.find("LC_XP" + std::to_string(i)), nullptr);
    }
    for (const char* name : {"CameraButton", "Horn", "PauseButton", "Light", "NextLevel", "Retry", "Home", "Resume",
                             "Sound", "MoreGames", "Halt", "InsOkButton"}) {
        // Inactive objects count here, so the check is that the button exists with its Button
        // component, whether or not it shows at the start of a level.
        const GameObject* o = rt.findIncludingInactive(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_NE(o->getComponent<engine::Button>(), nullptr) << name;
    }
    // Only the presence of these two is required; no component is asked for.
    for (const char* name : {"Brake", "Reverse"}) EXPECT_NE(rt.find(name), nullptr) << name;

    // The selected train has been spawned with its camera anchors.
    for (const char* name : {"DriverView", "FreeHandDriverView", "TrainFullView", "Engine"}) {
        // Exactly one of each: a second "Engine" would mean that two trains were spawned, or that
        // one was left over.
        EXPECT_EQ(activeCount(rt, name), 1) << name;
    }
}

// A bare consist (one body, no collider, so it touches nothing) that runs
// the line from TrainPos and reports where it went.
struct Probe {
    // Needs a loaded level, because it takes its pose from TrainPos. The root is placed first,
    // then the body is hung under it, and the RailVehicle comes last, so the vehicle is added to a
    // consist that already stands at the start and has its body.
    explicit Probe(engine::Runtime& rt) {
        root = &rt.createObject("Probe");
        const engine::Transform& start = rt.find("TrainPos")->transform();
        root->transform().setPosition(start.position());
        root->transform().setRotation(start.rotation());
        body = &rt.createObject("ProbeBody", &root->transform()).addComponent<engine::RigidBody>();
        vehicle = &root->addComponent<engine::RailVehicle>();
    }
    // Read from the body and not from the root, as the body is what the physics moves along the
    // line.
    engine::Vec3 position() const { return body->transform().position(); }

    // These point at objects that belong to the runtime's scene, so a Probe must not be used after
    // its GameWorld has gone or has loaded another level.
    GameObject* root;
    engine::RigidBody* body;
    engine::RailVehicle* vehicle;
};

TEST_P(EachLevel, TrackRunsFromTrainPosThroughEveryStopOnceItsJunctionsAreSwitched) {
    const int level = GetParam();
    GameWorld w;
    w.load(level);
    GamePlayManager& manager = *GamePlayManager::Instance;
    // Every junction is switched before the run, since one left alone leads onto a branch that
    // ends at a buffer stop. The probe has no controls of its own to do it on the way.
    for (TrackChangeHandler* j : manager._scrTrackChangeHandlerInOrder) j->OnChangeTrackClick();
    const LevelPlan& plan = *GameWorld::library()->level(level);
    // The loop below treats index i as stop i of the line, so a missing or surplus trigger has to
    // end the test here.
    ASSERT_EQ(manager._StationTrigger.size(), plan.stations.size());

    Probe probe(w.runtime);
    // The vehicle is asked whether it is on the rails only after one frame has run, which gives
    // the physics a chance to seat it.
    w.frame();
    ASSERT_TRUE(probe.vehicle->isOnRails());
    // Quick, yet a couple of metres a frame, measured against the stretch
    // run in the frame: far finer than a stop zone, and a 9 km line stays
    // quick under the sanitizers.
    constexpr float kProbeSpeed = 120;
    probe.vehicle->setSpeed(kProbeSpeed);
    // Starts far beyond any real distance, so the first frame's measurement always replaces it.
    std::vector<float> nearest(manager._StationTrigger.size(), 1e9f);
    size_t next = 0;
    engine::Vec3 before = probe.position();
    // Three things end the run: all stops passed in order, the rails left, or 14400 frames gone.
    // At 60 frames a second that is 240 s, or 28.8 km at 120 m/s, which bounds the test even if
    // the probe gets stuck.
    for (int step = 0; step < 60 * 240 && probe.vehicle->isOnRails() && next < nearest.size(); ++step) {
        // Set again each frame, so that whatever the physics does to the speed in between does not
        // add up over the line.
        probe.vehicle->setSpeed(kProbeSpeed);
        w.frame();
        // How close the stretch run this frame came to each stop, seen from above.
        const engine::Vec2 a(before.x, before.z), b(probe.position().x, probe.position().z);
        before = probe.position();
        for (size_t i = 0; i < nearest.size(); ++i) {
            const auto* box = dynamic_cast<engine::BoxCollider*>(manager._StationTrigger[i]);
            // The box's centre is in its own local space and has to be turned into a world
            // position before it can be compared with the probe's.
            const engine::Vec3 c3 = box->transform().transformPoint(box->center());
            const engine::Vec2 c(c3.x, c3.z);
            // Projects the stop onto the stretch from a to b, with t held between its ends. For a
            // = (0, 0), b = (2, 0) and c = (0.5, 0.3), t is 1 / 4 = 0.25 and the distance is 0.3,
            // although the probe was never seen nearer than about 0.58. A frame without movement
            // has length 0 and would divide by zero, so t is then 0.
            const float t = glm::dot(b - a, b - a) > 0
                                ? std::clamp(glm::dot(c - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f)
                                : 0.0f;
            const float d = glm::distance(c, a + (b - a) * t);
            nearest[i] = std::min(nearest[i], d);
            // Only the stop whose turn it is moves the count on, so reaching stop 3 before stop 2
            // does not count. As i rises within the frame, two stops passed in one stretch are
            // both taken.
            if (d < 1 && i == next) ++next;
        }
    }
    EXPECT_EQ(next, nearest.size()) << "the probe passed the stops in order";
    // Tells which stop was missed and by how much, which the count above cannot show.
    for (size_t i = 0; i < nearest.size(); ++i) EXPECT_LT(nearest[i], 1.0f) << "stop " << i + 1;
}

// GoogleTest calls plannedLevels() while it registers the cases, before any test has run, so the
// list may not depend on a loaded GameWorld. Both EachLevel tests run once for each value.
INSTANTIATE_TEST_SUITE_P(ThemeSceneTest, EachLevel, ::testing::ValuesIn(plannedLevels()), levelName);

TEST(ThemeSceneTest, AJunctionLeftAloneLeadsToAnObstacleAtTheEndOfTheWrongBranch) {
    GameWorld w;
    w.load(3);
    GamePlayManager& manager = *GamePlayManager::Instance;
    ASSERT_FALSE(manager._scrTrackChangeHandlerInOrder.empty());
    // The child is looked up once to see that it exists and again to take its object, so
    // gameObject() is never called on a null transform; a missing buffer stop reaches the ASSERT
    // below as a null pointer.
    const GameObject* buffer =
        manager._scrTrackChangeHandlerInOrder.front()->transform().find("BufferStop")
            ? &manager._scrTrackChangeHandlerInOrder.front()->transform().find("BufferStop")->gameObject()
            : nullptr;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->tag(), "Obstacle");
    const auto* solid = buffer->getComponent<engine::BoxCollider>();
    ASSERT_NE(solid, nullptr);
    // It must be solid: a trigger would report the train without stopping it.
    EXPECT_FALSE(solid->isTrigger());

    Probe probe(w.runtime);
    w.frame();
    engine::Vec3 last{0};
    // At most 7200 frames, which is 120 s and 3.6 km at 30 m/s. The probe has no collider, so the
    // buffer stop does not halt it and the run ends where the rails do.
    for (int step = 0; step < 60 * 120 && probe.vehicle->isOnRails(); ++step) {
        probe.vehicle->setSpeed(30);
        // Taken before the frame, so that after the loop it holds a place where the probe was
        // still on the rails, about half a metre from the end at most, and not where it went after
        // leaving them.
        last = probe.position();
        w.frame();
    }
    ASSERT_FALSE(probe.vehicle->isOnRails()) << "the wrong branch should end";
    // Heights are set to 0, so only the distance on the ground counts.
    EXPECT_LT(glm::distance(engine::Vec3(last.x, 0, last.z),
                            engine::Vec3(buffer->transform().position().x, 0, buffer->transform().position().z)),
              6.0f)
        << "the branch ends at its buffer stop";
}

// The name must belong to an object that has a Collider. ASSERT_NE works only in functions
// returning void, so the check here serves to put the name in the report.
engine::Collider& colliderOf(engine::Runtime& rt, const char* name) {
    GameObject* o = rt.find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<engine::Collider>();
}

// The locomotive passes each kind of volume of level 6 (its handler is told
// so directly), and the scenery that hangs on the volume answers.
TEST(ThemeSceneTest, TheVolumesAlongTheLineMoveWhatTheyAreWiredTo) {
    GameWorld w;
    w.load(6);
    // Lets the opening pass until the game is in play. The state is asserted below because the
    // rest of the test relies on it.
    w.run(4);
    engine::Runtime& rt = w.runtime;
    ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    // The variable shares its name with the engine namespace. That compiles because a name in
    // front of :: is looked up only among namespaces and types, so engine::Collider still means
    // the namespace while engine.onTriggerEnter means the handler.
    auto& engine = *rt.find("Engine")->getComponent<TrainCollisionHandler>();
    GamePlayManager& manager = *GamePlayManager::Instance;

    // The first crossing: its gates come down and its road cars drive up to them.
    GameObject& firstCrossing = *rt.find("Crossing1");
    ASSERT_TRUE(firstCrossing.activeInHierarchy());
    // Searches under Crossing1 and not the whole scene, so a volume of the same name at another
    // crossing cannot be picked up.
    const auto volumeOf = [&](const char* name) -> engine::Collider& {
        return *firstCrossing.transform().find(name)->gameObject().getComponent<engine::Collider>();
    };
    engine.onTriggerEnter(volumeOf("CarsStart"));
    engine.onTriggerEnter(volumeOf("GateClose"));
    // Long enough for the arms to be down, short enough that the cars are still rolling. Both are
    // checked below, so a change to either speed may need a new time here.
    w.run(1.5f);
    int arms = 0;
    std::vector<engine::PathMover*> cars;
    for (engine::Transform* child : firstCrossing.transform().children()) {
        if (auto* car = child->gameObject().getComponent<engine::PathMover>()) cars.push_back(car);
        if (child->gameObject().name() != "GateArm") continue;
        const float x = child->eulerAngles().x;
        // An angle just under level may read as nearly 360: for 359.5 the smaller of 359.5 and 0.5
        // is 0.5, which passes, whereas comparing x alone would fail.
        EXPECT_LT(std::min(x, 360 - x), 1.0f) << "a gate arm stayed up";
        ++arms;
    }
    EXPECT_EQ(arms, 2);
    ASSERT_FALSE(cars.empty());
    for (engine::PathMover* car : cars) EXPECT_TRUE(car->isMoving());
    w.run(15);
    const LevelPlan& plan = *GameWorld::library()->level(6);
    // The expected place is worked out from the plan and not read from the scene, so a crossing
    // built in the wrong spot is noticed too.
    const engine::Vec3 road = TrackLayout(plan).pointAt(plan.crossings.at(0).at);
    for (engine::PathMover* car : cars) {
        const engine::Vec3 at = car->transform().position();
        EXPECT_FALSE(car->isMoving());
        const float off = glm::distance(engine::Vec3(at.x, 0, at.z), engine::Vec3(road.x, 0, road.z));
        // The two limits form a ring around the crossing: over 8 m keeps the car off the rails,
        // under 30 m shows that it did drive up to the gates.
        EXPECT_GT(off, 8.0f) << "a car waits clear of the line";
        EXPECT_LT(off, 30.0f) << "a car waits at the gates";
    }

    // The station's side volume tells the manager where the platform is.
    engine.onTriggerEnter(colliderOf(rt, "StationSide2"));
    EXPECT_FALSE(manager.mb_IsStationLeftSide) << "Harbour Gate has its platform on the right";

    // The junction: its board asks for a push to the right, and a push switches it.
    GameObject& board = *rt.find("DirectionBoard");
    engine.onTriggerEnter(*board.getComponent<engine::Collider>());
    EXPECT_EQ(manager.mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
    // Goes through the slider as a player would, not through OnChangeTrackClick(). The frame after
    // it is needed for the new value to be acted on.
    rt.find("DirectionChangeSlider")->getComponent<engine::Slider>()->setValue(1);
    w.frame();
    EXPECT_FALSE(board.activeSelf()) << "the board goes once the junction is switched";
    TrackChangeHandler& junction = *manager._scrTrackChangeHandlerInOrder.at(0);
    // Switching swaps the colliders: those of the new track must be on and the old track's off, or
    // the train would have two lines to follow. For the old track only the first rail is looked
    // at.
    for (engine::Transform* rail : junction._NewTrack->children()) {
        EXPECT_TRUE(rail->gameObject().getComponent<engine::Collider>()->enabled());
    }
    EXPECT_FALSE(junction._CurrentTrack->child(0)->gameObject().getComponent<engine::Collider>()->enabled());

    // The bridge's fixed camera.
    engine.onTriggerEnter(colliderOf(rt, "BridgeCameraEntry"));
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);
    engine.onTriggerEnter(colliderOf(rt, "BridgeCameraExit"));
    // Any other mode will do, as the view to return to depends on what was in use before the
    // bridge.
    EXPECT_NE(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);

    // The signal turns red, the other train crosses, the signal clears and
    // opens its exit.
    GameObject& post = *rt.find("Signal1");
    auto& signal = *post.getComponent<TrainSignalController>();
    engine.onTriggerEnter(*post.getComponent<engine::Collider>());
    // Sent after the signal's own volume, in the order in which the train meets them; no frame has
    // run yet, so the position stored below is still the other train's starting place.
    engine.onTriggerEnter(colliderOf(rt, "CrossingTrainStart"));
    EXPECT_TRUE(signal.mb_IsEnableUpdate);
    GameObject& other = *rt.find("CrossingTrain");
    const engine::Vec3 waiting = other.transform().position();
    engine::Collider& exit = colliderOf(rt, "SignalExit1");
    // Checks one second on either side of the switch: mf_TargetTime - 1 s has passed here and the
    // exit still guards, then 2 s more bring it to mf_TargetTime + 1 s and the exit is off.
    w.run(signal.mf_TargetTime - 1);
    EXPECT_TRUE(exit.enabled()) << "passing now would break the signal";
    w.run(2);
    EXPECT_FALSE(exit.enabled());
    EXPECT_EQ(signal.mCurrentSignal, e_TRAIN_SIGNAL::Green);
    const engine::Vec3 crossing = post.transform().transformPoint({0, 0, 40});
    // Measured from where the other train waited: if the crossing lies 100 m from there, the train
    // must have gone more than 130 m, which leaves 30 m for its length to clear the line.
    EXPECT_GT(glm::distance(other.transform().position(), waiting), glm::distance(crossing, waiting) + 30)
        << "the other train is past the crossing by the time the signal clears";
}

// The sprites are painted once per process and the clips made for each
// game: every game that loads a theme scene gets both, the first one and
// those after it.
TEST(ThemeSceneTest, EveryGameInTheProcessGetsTheSpritesAndTheClips) {
    // Each pass destroys its world before the next is made, so the second one shows whether things
    // painted once per process still reach a new game's texture library.
    for (int game = 1; game <= 2; ++game) {
        SCOPED_TRACE(game);
        GameWorld w;
        w.load(1);
        const engine::TextureLibrary& textures = w.runtime.system<engine::RenderSystem>()->textures();
        for (const char* name :
             {sprite::kRound, sprite::kPanel, sprite::kBrake, sprite::kCoin, sprite::kThrottleKnob}) {
            EXPECT_TRUE(textures.has(name)) << name;
        }
        for (int limit : kSignedLimits) EXPECT_TRUE(textures.has(speedSignTexture(limit))) << limit;
        const SoundController* sound = SoundController::Instance;
        ASSERT_NE(sound, nullptr);
        for (const SoundController::Clip& clip :
             {sound->_ButtonClick, sound->_ButtonClick2, sound->_HornClip, sound->_LFClip, sound->_LCClip,
              sound->TrainCrowd, sound->TrainSlow, sound->TrainSpeed, sound->Trainidle}) {
            EXPECT_NE(clip, nullptr);
        }
        for (const engine::AudioSource* source : {sound->_HornSource, sound->_BreakSource, sound->_BGSource}) {
            EXPECT_NE(source->clip(), nullptr) << source->gameObject().name();
        }
        EXPECT_TRUE(sound->_BGSource->isPlaying()) << "the background loop starts as the scene wakes";
    }
}

// What level 1 hands the renderer: the sky behind everything, the sun with
// the shadows it throws, fog, and the evening's lamps.
TEST(ThemeSceneTest, LevelOneIsDrawnUnderSkySunShadowsFogAndLamps) {
    GameWorld w;
    w.load(1);
    // The cast holds because a GameWorld made without arguments draws through the null backend. No
    // frame is run here: the passes are those that load() left behind.
    const auto& passes =
        static_cast<engine::NullRenderBackend&>(w.runtime.system<engine::RenderSystem>()->backend()).lastFrame();
    ASSERT_EQ(passes.size(), 1u) << "one camera";
    const auto& main = passes[0];
    EXPECT_EQ(main.camera.clear, engine::CameraClear::Sky);
    EXPECT_TRUE(main.lighting.hasSun);
    EXPECT_GT(main.casters, 0u) << "the sun throws shadows";
    EXPECT_TRUE(main.lighting.settings.fog);
    EXPECT_FALSE(main.lighting.pointLights.empty()) << "the lamps are lit";
}

// A level starts at its own station: the boards there show the start's
// name and those of the stop its stop's, and the opening shots are the
// level's own, each with the train in sight.
TEST(ThemeSceneTest, ALevelStartsAtItsOwnStationWithItsOwnOpeningShots) {
    const FixtureFiles fixture({{1, "GreenIland_theme"}, {3, "GreenIland_theme"}});
    std::vector<engine::Vec3> firstShots;
    for (const int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameWorld w(std::make_unique<engine::NullRenderBackend>(), fixture.files);
        w.load(level);
        // Counts boards by texture, with inactive ones skipped so that boards of switched-off
        // levels stay out. Comparing the whole map later also catches a name that does not belong
        // there.
        std::map<std::string, int> boards;
        for (const auto& o : w.runtime.activeScene().objects()) {
            if (o->name() != "NameBoard" || !o->activeInHierarchy()) continue;
            const std::string& texture = o->getComponent<engine::MeshRenderer>()->sharedMaterial()->texture;
            ++boards[texture];
            const engine::TextureLibrary::Entry* face =
                w.runtime.system<engine::RenderSystem>()->textures().find(texture);
            ASSERT_NE(face, nullptr) << texture;
            // White letters on the blue, inside the white rim.
            const engine::Image& image = face->texture.image;
            int ink = 0;
            // Samples the middle row only, 10 pixels in from each side to miss the rim. The red
            // channel tells ink from ground, being high in white and low in blue.
            for (int x = 10; x < image.width - 10; ++x) ink += image.pixel(x, image.height / 2).r > 0.8f;
            EXPECT_GT(ink, 20) << texture << " shows no name";
        }
        const std::map<std::string, int> expected = {{"board/Depot " + std::to_string(level), 2},
                                                     {"board/Halt " + std::to_string(level), 2}};
        EXPECT_EQ(boards, expected);

        const engine::Transform& start = w.runtime.find("TrainPos")->transform();
        for (const char* name : {"Pos1", "Pos2", "Pos3"}) {
            const engine::Transform& shot = w.runtime.find(name)->transform();
            // Aims 2 m above TrainPos, at about the body of the train and not at the rails. Both
            // vectors have length 1, so their dot product is the cosine of the angle between them,
            // and above cos 25° (about 0.906) means less than 25 degrees off centre.
            const engine::Vec3 toTrain = glm::normalize(start.position() + engine::Vec3(0, 2, 0) - shot.position());
            EXPECT_GT(glm::dot(shot.forward(), toTrain), std::cos(glm::radians(25.0f))) << name << " looks away";
        }
        // Stored relative to TrainPos. World positions would differ merely because the stations
        // lie in different places, even if both levels used the same shot.
        firstShots.push_back(start.inverseTransformPoint(w.runtime.find("Pos1")->transform().position()));
    }
    EXPECT_GT(glm::distance(firstShots[0], firstShots[1]), 2.0f) << "two levels open on the same spot";
}

// After the opening tour the free view stands behind and above the whole
// train, with the line ahead in sight over its roofs: the shortest train
// and the longest alike.
TEST(ThemeSceneTest, TheFreeViewFramesTheWholeTrainAndTheLineAhead) {
    const FixtureFiles fixture({{1, "GreenIland_theme"}});
    for (const int train : {1, 10}) {
        SCOPED_TRACE("train " + std::to_string(train));
        GameWorld w(std::make_unique<engine::NullRenderBackend>(), fixture.files);
        w.load(1, train);
        // Long enough for the opening tour to hand over to the free view, which the ASSERT
        // confirms before anything is measured.
        w.run(7);
        ASSERT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
        const engine::Camera& camera = *w.runtime.find("Main Camera")->getComponent<engine::Camera>();
        const engine::PixelRect screen = camera.pixelRect();
        const auto onScreen = [&](const engine::Vec3& p) {
            // z is the depth in front of the camera. It has to be checked as well, since a point
            // behind the camera can still project to x and y within the screen.
            const engine::Vec3 s = camera.worldToScreenPoint(p);
            return s.z > 0 && s.x >= 0 && s.x <= static_cast<float>(screen.width) && s.y >= 0 &&
                   s.y <= static_cast<float>(screen.height);
        };
        const engine::Transform& loco = w.runtime.find("Engine")->transform();
        std::vector<const engine::Transform*> vehicles{&loco};
        // The list starts with the locomotive, so its size is also the next carriage's number: 1
        // asks for Carriage1, 2 for Carriage2, until a name is not found. Carriages must therefore
        // be numbered without gaps.
        while (const GameObject* car = w.runtime.find("Carriage" + std::to_string(vehicles.size()))) {
            vehicles.push_back(&car->transform());
        }
        ASSERT_GT(vehicles.size(), 1u);
        for (const engine::Transform* v : vehicles) {
            EXPECT_TRUE(onScreen(v->position() + engine::Vec3(0, 2, 0))) << v->gameObject().name() << " is out of view";
        }
        const engine::Vec3 eye = camera.transform().position();
        const engine::Vec3 forward = loco.forward();
        // The dot product with the heading is the distance along the train, negative towards the
        // rear, so the eye must be more than 10 m behind the last carriage's origin.
        EXPECT_LT(glm::dot(eye - vehicles.back()->position(), forward), -10.0f) << "behind the last carriage";
        EXPECT_GT(eye.y - loco.position().y, 6.0f) << "above the roofs";

        // The line 150 m ahead of the locomotive shows over the train.
        const engine::Vec3 ahead = loco.position() + forward * 150.0f + engine::Vec3(0, 0.3f, 0);
        EXPECT_TRUE(onScreen(ahead));
        // The ray ends at the point looked at, so whatever stands beyond it does not count as
        // blocking.
        const auto hit = w.runtime.system<engine::PhysicsWorld>()->raycast(eye, ahead - eye,
                                                                            glm::distance(eye, ahead), false);
        // The message reads through hit, which is fine because GoogleTest evaluates the streamed
        // part only when the check fails, and that is when there is a hit.
        EXPECT_FALSE(hit) << "the view ahead is blocked by " << hit->gameObject().name();
    }
}

// Snow falls in the snowbound theme only, as one mesh that keeps to the
// camera wherever it goes and sinks as the seconds pass.
TEST(ThemeSceneTest, SnowFallsAroundTheCameraAsOneMesh) {
    const FixtureFiles fixture({{4, "snowTheme"}, {1, "GreenIland_theme"}});
    {
        // Kept in its own block so that the island's world is gone before the snowbound one is
        // made, as both use the same process-wide state.
        GameWorld w(std::make_unique<engine::NullRenderBackend>(), fixture.files);
        w.load(1);
        EXPECT_EQ(w.runtime.find("Snowfall"), nullptr) << "no snow on the island";
    }
    GameWorld w(std::make_unique<engine::NullRenderBackend>(), fixture.files);
    w.load(4, 1, "snowTheme");
    ASSERT_EQ(activeCount(w.runtime, "Snowfall"), 1);
    GameObject& snow = *w.runtime.find("Snowfall");
    ASSERT_NE(snow.getComponent<engine::MeshRenderer>(), nullptr);
    const FallingSnow& fall = *snow.getComponent<FallingSnow>();
    GameObject& camera = *w.runtime.find("Main Camera");
    // The follow script would move the camera back during the frame and undo the positions set
    // below.
    camera.getComponent<CameraSmoothFollowWithRotation>()->setEnabled(false);
    // With a tile 20 m wide, the camera must be at least 20 m and less than 40 m from the mesh's
    // corner, so that a full tile of snow lies on each side. Height gets a small tolerance at both
    // ends because the falling offset is added to it.
    const auto covered = [&] {
        // The mesh spans three tiles each way from its corner; the camera stays in the middle one.
        const engine::Vec3 d = camera.transform().position() - snow.transform().position();
        return d.x >= fall.tile.x && d.x < 2 * fall.tile.x && d.z >= fall.tile.z && d.z < 2 * fall.tile.z &&
               d.y >= fall.tile.y - 1e-3f && d.y <= 2 * fall.tile.y + 1e-3f;
    };
    // The places are far apart and include negative coordinates, where rounding towards zero
    // instead of down would pick the wrong tile.
    for (const engine::Vec3& to : {engine::Vec3(0, 5, 0), engine::Vec3(431.5f, 12, -977), engine::Vec3(-3000, 2, 45)}) {
        camera.transform().setPosition(to);
        w.frame();
        // Read after the frame in which the snow caught up with the camera. The camera then stays
        // still for the next frame, so the change in height is the fall alone.
        const float before = snow.transform().position().y;
        EXPECT_TRUE(covered()) << "camera at " << to.x << ", " << to.z;
        w.frame();
        // A frame's fall, or that less a whole tile where the pattern starts again.
        float fell = before - snow.transform().position().y;
        // With a 20 m tile and a fall of 0.1 m a frame, a restart of the pattern gives 0.1 - 20 =
        // -19.9, and adding the tile brings back 0.1.
        if (fell < 0) fell += fall.tile.y;
        EXPECT_NEAR(fell, fall.fallSpeed / static_cast<float>(w.framesPerSecond), 1e-3f) << "the snow sinks";
    }
}

}  // namespace
}  // namespace railhop::content::test
