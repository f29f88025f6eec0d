/*
 * Checks the train's sounds, the horn, brake and reverse buttons, and the drag and roll of the
 * wheels. Sound tests look at a recorder in place of a device: which clips are live, at what
 * volume, and which have started. Button tests send pointer events and follow them into the
 * session's brake state, the throttle slider and the static driving direction. A press also plays
 * sounds, so a sound controller must exist before a button is used. The drag and roll angle tests
 * call the calculations directly, with no frames run.
 */
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/train/horn_check_script.h"
#include "game/train/sound_controller.h"
#include "game/train/train_wheels.h"
#include "tests/game/train/train_fixture.h"

namespace railhop::test {
namespace {

// A flat level one second long: 8000 samples at 8000 a second in one channel. The tests recognise
// a clip by its name, so the content matters little.
std::shared_ptr<const engine::AudioClip> clip(const char* name) {
    return std::make_shared<engine::AudioClip>(name, 8000, 1, std::vector<float>(8000, 0.1f));
}

// The scene's sounds as the scene builder makes them: one source per use,
// each on an object made before the controller's, so that the sources are
// live when the controller starts the background at its creation.
class SoundTest : public TrainFixture {
protected:
    SoundController& sounds() {
        // Without a clip name the source stays empty and the controller has to supply a clip when
        // it plays; the running source works this way and changes its clip with each running
        // sound.
        auto source = [&](const char* name, const char* clipName = nullptr) {
            auto& a = rt.createObject(name).addComponent<engine::AudioSource>();
            if (clipName) a.setClip(clip(clipName));
            return &a;
        };
        engine::GameObject& o = rt.createObject("SoundController");
        // Kept inactive while clips and sources are filled in, since the controller starts the
        // background sound as it comes to life and needs its source by then.
        o.setActive(false);
        auto& c = o.addComponent<SoundController>();
        c._ButtonClick = clip("click");
        c._ButtonClick2 = clip("click2");
        c._HornClip = clip("horn");
        c._LFClip = clip("levelfailed");
        c._LCClip = clip("levelcomplete");
        c.TrainCrowd = clip("crowd");
        c.TrainSlow = clip("slow");
        c.TrainSpeed = clip("fast");
        c.Trainidle = clip("idle");
        c._ButtonSource = source("Buttons");
        c._ButtonSource2 = source("Buttons2");
        c._HornSource = source("Horn", "horn");
        c._BreakSource = source("Brake", "brake");
        c._BGSource = source("Background", "background");
        c._TrainSource = source("Running");
        c._LevelFailed = source("Failed");
        c._LevelCompleted = source("Completed");
        o.setActive(true);
        return c;
    }
    // Counts starts over the whole recording, finished sounds included, where playing looks at
    // what is live now.
    long timesStarted(const std::string& name) const {
        const std::vector<std::string> clips = recorder->startedClips();
        return std::count(clips.begin(), clips.end(), name);
    }
    bool playing(const std::string& name) const { return !recorder->live(name).empty(); }
    // The sound has to be live when this is called, because back() on an empty list is undefined.
    float volumeOf(const std::string& name) const { return recorder->live(name).back()->volume; }
};

TEST_F(SoundTest, TheSavedSwitchSetsTheMasterVolumeAndATapFlipsIt) {
    // A stored 1 means sound off; the other values here, nothing stored included, leave the master
    // volume at 1. So 2 behaves like 0, and a tap takes both to 1, which is silence, while a tap
    // on 1 stores 0 and brings the sound back.
    struct Case {
        std::optional<int> stored;
        float volume;
        int afterToggle;
    };
    for (const Case c : {Case{std::nullopt, 1, 1}, Case{1, 0, 0}, Case{0, 1, 1}, Case{2, 1, 1}}) {
        SCOPED_TRACE(c.stored.value_or(-1));
        // A new store for the row, so that the switch saved by the tap before is forgotten.
        prefs.use(std::make_unique<engine::MemoryPreferenceStore>());
        if (c.stored) prefs.store().setInt("CheckForSounds", *c.stored);
        SoundController& s = sounds();
        EXPECT_EQ(SoundController::Instance, &s);
        EXPECT_EQ(audio.masterVolume(), c.volume);
        EXPECT_TRUE(playing("background"));
        s.ChangeSoundState();
        EXPECT_EQ(prefs.store().getInt("CheckForSounds", -1), c.afterToggle);
        EXPECT_EQ(audio.masterVolume(), c.afterToggle == 1 ? 0 : 1);
    }
}

TEST_F(SoundTest, HornStartsSoftUnlessPressedTooHardAndGetsLoudUnderAHardPress) {
    SoundController& s = sounds();
    // The pressure is a static value that matters at the start and again while the horn sounds. At
    // 7 the horn does not start; at 6.6 it starts at 0.4 and a frame later goes to 1; at 0 it
    // starts at 0.4 and stays there.
    NativeTouch::ForceTouchvalue = 7;
    s.StartHorn();
    EXPECT_FALSE(playing("horn"));

    NativeTouch::ForceTouchvalue = 6.6f;
    s.StartHorn();
    ASSERT_TRUE(playing("horn"));
    EXPECT_FLOAT_EQ(volumeOf("horn"), 0.4f);
    run(kFrame);
    EXPECT_FLOAT_EQ(volumeOf("horn"), 1);
    s.StopHorn();
    EXPECT_FALSE(playing("horn"));

    NativeTouch::ForceTouchvalue = 0;
    s.StartHorn();
    run(kFrame);
    EXPECT_FLOAT_EQ(volumeOf("horn"), 0.4f);
}

TEST_F(SoundTest, RunningSoundsSwapClipAndPitchOnTheRunningSource) {
    SoundController& s = sounds();
    // Idle comes first with its pitch of 0.2, so the rows after it show that the pitch is set back
    // to 1 with the new clip and is not carried over.
    struct Case {
        void (SoundController::*play)();
        const char* clip;
        float pitch;
    };
    for (const Case c :
         {Case{&SoundController::playTrainidle, "idle", 0.2f}, Case{&SoundController::TrainSlowSound, "slow", 1},
          Case{&SoundController::TrainFastSound, "fast", 1}, Case{&SoundController::playTrainCrowd, "crowd", 1}}) {
        SCOPED_TRACE(c.clip);
        (s.*c.play)();
        EXPECT_EQ(s._TrainSource->clip()->name(), c.clip);
        EXPECT_FLOAT_EQ(s._TrainSource->pitch(), c.pitch);
        EXPECT_TRUE(playing(c.clip));
    }
    EXPECT_FALSE(playing("idle"));  // each switch replaces the one before

    s.OnButtonClick();
    s.OnButtonClick2();
    s.PlayLevelComplete();
    s.PlayLevelFailed();
    for (const char* name : {"click", "click2", "levelcomplete", "levelfailed"}) {
        EXPECT_EQ(timesStarted(name), 1) << name;
    }
}

// The brake marks the running sound as fast with the crowd, so that the
// level's speed check starts the slow sound again (see the session's tests).
TEST_F(SoundTest, TheBrakeSoundMarksTheRunningSoundFast) {
    sounds();
    run(kFrame);
    RunningSound::goingSlow = true;
    SoundController::Instance->PlayBreakSound();
    EXPECT_TRUE(playing("brake"));
    EXPECT_TRUE(RunningSound::goingSpeed);
    EXPECT_FALSE(RunningSound::goingSlow);
    EXPECT_TRUE(RunningSound::crowdSnd);
    SoundController::Instance->StopBreakSound();
    EXPECT_FALSE(playing("brake"));
}

TEST_F(SoundTest, AHeldHornSoundsAndIsOfferedToTheLevelEveryFrame) {
    sounds();
    auto& button = rt.createObject("HornButton").addComponent<HornCheckScript>();
    button._session = &session;
    run(kFrame);
    engine::PointerEvent e;
    button.onPointerDown(e);
    EXPECT_TRUE(playing("horn"));
    run(10 * kFrame);
    EXPECT_EQ(session.hornClicks, 10);
    button.onPointerUp(e);
    run(10 * kFrame);
    EXPECT_EQ(session.hornClicks, 10);
    EXPECT_FALSE(button.isHornClick);
    EXPECT_FALSE(playing("horn"));
}

// The brake and reverse buttons of the HUD.
class BrakeButtonTest : public SoundTest {
protected:
    BrakeButtonTest() {
        // Made first, because a press on these buttons plays the brake through the sound
        // controller.
        sounds();
        engine::GameObject& b = rt.createObject("Brake");
        brake = &b.addComponent<TrainBreakScript>();
        brake->_session = &session;
        engine::GameObject& r = rt.createObject("Reverse");
        image = &r.addComponent<engine::UiImage>();
        reverse = &r.addComponent<TrainBreakScript>();
        reverse->_session = &session;
        reverse->isReverse = true;
        reverse->ReverseButtons = {"reverse_on", "reverse_off"};
        indicator = &rt.createObject("ReverseIndication");
        reverse->reverseIndication = indicator;
        throttle = &rt.createObject("Throttle").addComponent<engine::Slider>();
        DrivingDirection::TrainDirection = -1;  // set-up puts it forward
        run(kFrame);
        session._gAccelSlider = throttle;
        throttle->setValue(0.7f);
    }
    void press(TrainBreakScript& b) {
        engine::PointerEvent e;
        b.onPointerDown(e);
    }
    void release(TrainBreakScript& b) {
        engine::PointerEvent e;
        b.onPointerUp(e);
    }

    TrainBreakScript* brake = nullptr;
    TrainBreakScript* reverse = nullptr;
    engine::UiImage* image = nullptr;
    engine::GameObject* indicator = nullptr;
    engine::Slider* throttle = nullptr;
};

TEST_F(BrakeButtonTest, BrakeActsWhileHeldAndOnlyDuringPlay) {
    EXPECT_EQ(DrivingDirection::TrainDirection, 1);
    EXPECT_EQ(image->sprite, "reverse_off");

    press(*brake);
    EXPECT_EQ(session.f_DiffInSpeed, -1);
    EXPECT_EQ(throttle->value(), 0);
    EXPECT_TRUE(session.mb_IsBreak);
    EXPECT_TRUE(playing("brake"));
    release(*brake);
    EXPECT_FALSE(session.mb_IsBreak);
    EXPECT_FALSE(playing("brake"));

    // Outside play the press is dropped before it touches the throttle, which keeps its 0.5.
    GlobalVariables::mGameState = eGAME_STATE::Station;
    throttle->setValue(0.5f);
    press(*brake);
    EXPECT_FALSE(session.mb_IsBreak);
    EXPECT_EQ(throttle->value(), 0.5f);
}

TEST_F(BrakeButtonTest, DuringTheTutorialOnlyTheBrakeStepTakesAPress) {
    session.IsInstructionAvlaiable = true;
    GlobalVariables::mInsState = e_INSTRUCTION_STATE::Horn;
    // Neither kind of accepted press leaves this value, since they set 0 or -1, so an ignored
    // press can be told from one that braked.
    session.f_DiffInSpeed = 0.7f;
    press(*brake);
    EXPECT_FALSE(session.mb_IsBreak);
    EXPECT_EQ(session.f_DiffInSpeed, 0.7f);

    GlobalVariables::mInsState = e_INSTRUCTION_STATE::Break;
    press(*brake);
    EXPECT_TRUE(session.mb_IsBreak);
    EXPECT_EQ(session.f_DiffInSpeed, 0);
    EXPECT_EQ(session.instructionsShown, std::vector<e_INSTRUCTION_STATE>{e_INSTRUCTION_STATE::Reverse});
    release(*brake);

    // Level 3 brakes normally, instruction or not.
    GlobalVariables::iCurrentLevel = 3;
    session.IsInstructionAvlaiable = true;
    GlobalVariables::mInsState = e_INSTRUCTION_STATE::Horn;
    // Level 3 takes the ordinary path: the press clears the instruction flag and sets -1, though
    // the horn step is current and blocked the same press earlier.
    press(*brake);
    EXPECT_FALSE(session.IsInstructionAvlaiable);
    EXPECT_EQ(session.f_DiffInSpeed, -1);
}

TEST_F(BrakeButtonTest, ReverseBrakesWhileHeldAndTheWayBackBrakesForHalfASecond) {
    session.clockRunning = false;
    press(*reverse);
    EXPECT_EQ(DrivingDirection::TrainDirection, 1);  // the clock has not started
    session.clockRunning = true;

    DrivingDirection::ReverseDone = true;
    // Going into reverse, the press flips the direction, clears ReverseDone, opens the throttle
    // and holds the brake until the release.
    press(*reverse);
    EXPECT_EQ(DrivingDirection::TrainDirection, -1);
    EXPECT_FALSE(DrivingDirection::ReverseDone);
    EXPECT_EQ(throttle->value(), 1);  // asked for 3, held to the slider's range
    EXPECT_TRUE(session.mb_IsBreak);
    EXPECT_TRUE(playing("brake"));
    EXPECT_EQ(image->sprite, "reverse_on");
    EXPECT_TRUE(indicator->activeSelf());
    release(*reverse);
    EXPECT_FALSE(session.mb_IsBreak);

    // Going forward again, the brake is a timed pulse instead. The throttle drops to 0.1 while it
    // lasts and returns to 1 when it ends, and waitForbreak stays set for the same time.
    press(*reverse);
    release(*reverse);
    EXPECT_EQ(DrivingDirection::TrainDirection, 1);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_EQ(image->sprite, "reverse_off");
    EXPECT_TRUE(TrainBreakScript::waitForbreak);
    EXPECT_TRUE(session.mb_IsBreak);  // the release does not end the pulse
    EXPECT_FLOAT_EQ(throttle->value(), 0.1f);
    // Checks at 0.46 s and then at 0.52 s lie either side of the half second.
    run(0.46f);
    EXPECT_TRUE(session.mb_IsBreak);
    run(0.06f);
    EXPECT_FALSE(session.mb_IsBreak);
    EXPECT_FALSE(TrainBreakScript::waitForbreak);
    EXPECT_EQ(throttle->value(), 1);
}

TEST(WheelDragTest, DragByStateBrakeAndPressure) {
    struct Case {
        const char* name;
        TrainWheelsScript::DragInputs in;
        float drag;
    };
    using S = eGAME_STATE;
    // Fields a row leaves out keep their defaults. Without a manager the drag is 0.1 even with the
    // state at Station; the four states listed outside play give 50, braking or not. In play, a
    // released brake gives 0, a pressure of 6 jumps to 10, and a pressure of 1 climbs from the
    // current drag: 1 + 2 x 0.5 / 60, about 1.0167.
    const Case cases[] = {
        {"front-end scene", {.hasManager = false, .state = S::Station, .brake = true}, 0.1f},
        {"opening tour", {.state = S::InitialDelay}, 50},
        {"station", {.state = S::Station, .brake = true, .pressure = 9}, 50},
        {"level complete", {.state = S::LevelComplete}, 50},
        {"level failed", {.state = S::LevelFailed, .brake = true}, 50},
        {"hard brake", {.state = S::GamePlay, .brake = true, .pressure = 6, .currentDrag = 1}, 10},
        {"gentle brake, a 60th of a second",
         {.state = S::GamePlay, .brake = true, .pressure = 1, .currentDrag = 1, .deltaTime = 1.0f / 60},
         1 + 2 * 0.5f / 60},
        {"released", {.state = S::GamePlay, .brake = false, .pressure = 9, .currentDrag = 10}, 0},
    };
    TrainWheelsScript wheel;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(wheel.DragFor(c.in), c.drag) << c.name;

    // The gentle brake builds up alike in one long step or in many short ones.
    TrainWheelsScript::DragInputs in{.state = S::GamePlay, .brake = true, .currentDrag = 0, .deltaTime = 0.02f};
    const float once = wheel.DragFor(in);
    in.deltaTime = 0.005f;
    // The result goes back in as the current drag, so four steps of 0.005 s make up the single
    // 0.02 s; a fixed gain per call would come out four times too large.
    for (int i = 0; i < 4; ++i) in.currentDrag = wheel.DragFor(in);
    EXPECT_NEAR(in.currentDrag, once, 1e-5f);
}

TEST(VisibleWheelsTest, RollAngleCoversTheWholeTurn) {
    engine::Runtime rt;
    engine::GameObject& w = rt.createObject("Wheel");
    // Angles beyond 90 degrees either way are the hard ones, because the middle angle of an Euler
    // split spans just 180 degrees and a larger turn can come back folded, with the other two
    // angles turned round. The 25 degrees about y must not leak into the roll.
    for (float angle : {30.f, 95.f, 150.f, -120.f, -60.f}) {
        w.transform().setLocalEulerAngles({angle, 25, 0});
        EXPECT_NEAR(TrainWheels::RollAngle(w.transform()), angle, 1e-3f) << angle;
    }
}

TEST_F(TrainFixture, VisibleWheelsCopyTheRollAndKeepTheirOwnTurn) {
    engine::GameObject& physical = rt.createObject("WheelBody");
    engine::GameObject& visible = rt.createObject("WheelMesh");
    visible.transform().setLocalEulerAngles({0, 0, 90});
    auto& wheels = rt.createObject("Train").addComponent<TrainWheels>();
    wheels._WheelColliders = {&physical.transform()};
    // One more visible wheel than physical ones, and that one empty: the update must get past it.
    wheels._Wheels = {&visible.transform(), nullptr};
    for (float roll : {120.f, 200.f, 300.f}) {
        // The 15 degrees about y must not be copied; the expected rotation takes the roll alone
        // and keeps the mesh's own 0 and 90.
        physical.transform().setLocalEulerAngles({roll, 15, 0});
        run(kFrame);
        const engine::Quat expected = engine::math::fromEuler({roll, 0, 90});
        // Two turned axes are compared and not the quaternions, because q and -q are the same
        // rotation; two axes that are not parallel settle it completely.
        for (const Vec3 axis : {Vec3(0, 0, 1), Vec3(0, 1, 0)}) {
            EXPECT_NEAR(glm::distance(visible.transform().localRotation() * axis, expected * axis), 0, 1e-4f) << roll;
        }
    }
}

}  // namespace
}  // namespace railhop::test
