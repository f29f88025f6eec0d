/*
 * Runs script lines against a small UI world and checks what the engine's commands do to it:
 * clicks, presses, drags, raw touches and keys go in as text, and the effects are read from
 * counters, widgets, input state or further expect lines. The fixture registers the commands on a
 * runner that shares the world's runtime, so state carries over between run calls in a test. Three
 * outcomes are told apart: Passed, Failed for an expectation that reads well but isn't true, and
 * ScriptFault for a line that can't be carried out.
 */
#include <gtest/gtest.h>

#include "engine/app/engine_scenario_commands.h"
#include "engine/app/scenario_runner.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_world.h"

namespace engine {
namespace {

using testing::UiWorld;
using O = ScenarioRunner::Outcome;

// A HUD of a button, a slider and a label, and a second canvas that starts
// disabled with a button of its own.
class EngineScenarioCommandsTest : public ::testing::Test {
protected:
    EngineScenarioCommandsTest() : runner(w.rt, "hud.scenario") {
        // The raw pointer is taken before the move, because the audio system owns the backend
        // afterwards. It stays usable as long as that system lives, and the commands need it to
        // answer what sound was played.
        auto recording = std::make_unique<RecordingAudioBackend>(w.rt.time());
        audio = recording.get();
        w.rt.addSystem<AudioSystem>(w.rt.time(), std::move(recording));
        addEngineScenarioCommands(runner, w.rt, w.script, audio);

        GameObject& hud = w.canvas("Hud");
        go = &w.image("Go", hud, {-300, 0}, {120, 60});
        go->addComponent<Button>().onClick.add([this] { ++goClicks; });
        GameObject& throttle = w.image("Throttle", hud, {200, 0}, {400, 40});
        slider = &throttle.addComponent<Slider>();
        slider->setRange(0, 10);
        slider->onValueChanged.add([this](float) { ++throttleChanges; });
        GameObject& label = w.rect("Label", hud, {0, 300}, {300, 40});
        auto& text = label.addComponent<UiText>();
        text.text = "Station Reached";
        text.color = {1, 0.5f, 0, 1};

        GameObject& popup = w.canvas("Popup", 5);
        popup.getComponent<Canvas>()->setEnabled(false);
        // Same offset and size as Go, so that once the popup's canvas is enabled one screen point
        // belongs to both buttons.
        w.image("Ok", popup, {-300, 0}, {120, 60}).addComponent<Button>().onClick.add([this] { ++okClicks; });
        w.frame();  // as after `scene`: the canvases are laid over the screen
    }

    O run(const std::string& script) { return runner.run(script); }

    UiWorld w;
    ScenarioRunner runner;
    RecordingAudioBackend* audio = nullptr;
    GameObject* go = nullptr;
    Slider* slider = nullptr;
    int goClicks = 0, okClicks = 0, throttleChanges = 0;
};

TEST_F(EngineScenarioCommandsTest, ClickReachesOnlyWhatAFingerWould) {
    ASSERT_EQ(run("click Go\nclick Ok"), O::Passed);
    EXPECT_EQ(goClicks, 1);
    EXPECT_EQ(okClicks, 0);  // its canvas is disabled: nothing happens

    go->getComponent<Button>()->interactable = false;
    ASSERT_EQ(run("click Go"), O::Passed);
    EXPECT_EQ(goClicks, 1);

    go->getComponent<Button>()->interactable = true;
    w.rt.findIncludingInactive("Popup")->getComponent<Canvas>()->setEnabled(true);
    // The popup's Ok lies over Go: the finger lands on Ok.
    ASSERT_EQ(run("click Go"), O::Passed);
    EXPECT_EQ(goClicks, 1);
    EXPECT_EQ(okClicks, 1);

    // An inactive object is still found by name, so the click passes; a name that no object has is
    // a ScriptFault.
    go->setActive(false);
    EXPECT_EQ(run("expect active Go == 0\nclick Go"), O::Passed);
    EXPECT_EQ(run("click Nobody"), O::ScriptFault);
}

// Panels repeat button names, and a theme scene repeats a name in each level.
TEST_F(EngineScenarioCommandsTest, ARepeatedNameMeansTheObjectOnShow) {
    int hudOkClicks = 0;
    w.image("Ok", *w.rt.find("Hud"), {300, 0}, {120, 60}).addComponent<Button>().onClick.add([&] {
        ++hudOkClicks;
    });
    GameObject& early = w.rt.createObject("Zone");
    early.setActive(false);
    w.rt.createObject("Zone");
    w.frame();

    ASSERT_EQ(run("click Ok\nexpect active Zone == 1"), O::Passed);
    EXPECT_EQ(hudOkClicks, 1);
    EXPECT_EQ(okClicks, 0);

    // Swapping which canvas is enabled makes the same line reach the other Ok. Both objects stay
    // active throughout, so the choice has to look at the canvas and not at the active flag alone.
    w.rt.find("Hud")->getComponent<Canvas>()->setEnabled(false);
    w.rt.findIncludingInactive("Popup")->getComponent<Canvas>()->setEnabled(true);
    ASSERT_EQ(run("click Ok"), O::Passed);
    EXPECT_EQ(hudOkClicks, 1);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(EngineScenarioCommandsTest, PressHoldsUntilReleaseAndTheSliderIsDragged) {
    ASSERT_EQ(run("press Go"), O::Passed);
    EXPECT_TRUE(go->getComponent<Button>()->pressed());
    EXPECT_EQ(run("press Go"), O::ScriptFault);  // already held
    // The hold outlives the run call that began it, so the release can come from a later script;
    // the whole press and release make one click.
    ASSERT_EQ(run("frames 10\nrelease Go"), O::Passed);
    EXPECT_FALSE(go->getComponent<Button>()->pressed());
    EXPECT_EQ(goClicks, 1);

    // The drag ends on the value asked for and reports one change, not a trail of them. Past the
    // end of the 0 to 10 range it stops at 10, so asking for 30 passes the command and reads back
    // 10.
    ASSERT_EQ(run("slider Throttle 7.5\nexpect slider Throttle == 7.5"), O::Passed);
    EXPECT_EQ(throttleChanges, 1);
    ASSERT_EQ(run("slider Throttle 30\nexpect slider Throttle == 10"), O::Passed);
    EXPECT_EQ(run("slider Label 3"), O::ScriptFault);  // not a slider
}

TEST_F(EngineScenarioCommandsTest, ReadsTextsCanvasesImagesColoursLogAndSound) {
    Log::setEcho(false);
    log("train {} left the depot", 7);
    auto horn = std::make_shared<const AudioClip>("horn", 44100, 1, std::vector<float>{0.1f, -0.1f});
    w.rt.createObject("Speaker").addComponent<AudioSource>().playOneShot(horn);

    // Ok counts as active although its canvas is disabled: the active query and the canvas query
    // read different switches.
    EXPECT_EQ(run("expect text Label == \"Station Reached\"\n"
                  "expect color Label == 1,0.5,0,1\n"
                  "expect canvas Hud == 1\n"
                  "expect canvas Popup == 0\n"
                  "expect image Go == 1\n"
                  "expect active Ok == 1\n"
                  "expect log contains \"train 7 left\"\n"
                  "expect sound contains horn"),
              O::Passed);
    EXPECT_EQ(run("expect text Go == x"), O::ScriptFault);  // an image has no text
    EXPECT_EQ(run("expect canvas Go == 1"), O::ScriptFault);
    EXPECT_EQ(run("expect sound contains brake"), O::Failed);
}

TEST_F(EngineScenarioCommandsTest, RawTouchesAndKeysReachInput) {
    // Go's centre is 300 left of the screen's middle at 640,400, hence 340,400; the trailing 3 is
    // the id under which input lists the touch.
    ASSERT_EQ(run("touch began 340 400 3"), O::Passed);
    ASSERT_NE(w.input.touch(3), nullptr);
    EXPECT_TRUE(go->getComponent<Button>()->pressed());
    ASSERT_EQ(run("touch ended 340 400 3\ntap 340 400"), O::Passed);
    EXPECT_EQ(goClicks, 2);

    ASSERT_EQ(run("key b down"), O::Passed);
    EXPECT_TRUE(w.input.key("b"));
    ASSERT_EQ(run("key b up\nkey back"), O::Passed);
    EXPECT_FALSE(w.input.key("b"));
    EXPECT_TRUE(w.input.backDown());
    EXPECT_EQ(run("key b sideways"), O::ScriptFault);
    EXPECT_EQ(run("key bogus down"), O::ScriptFault) << "no such key";
    EXPECT_EQ(run("key \"pad a\" down\nkey \"pad left stick up\" down\nkey \"left shift\" down"), O::Passed);
    EXPECT_EQ(run("touch wiggled 1 2"), O::ScriptFault);
    EXPECT_EQ(run("touch began 1 2 1000"), O::ScriptFault);
}

TEST_F(EngineScenarioCommandsTest, TapObjTapsWhereTheCameraShowsTheObject) {
    w.rt.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>());
    EXPECT_EQ(run("tapobj Go"), O::ScriptFault);  // no camera yet
    GameObject& eye = w.rt.createObject("Eye");
    eye.addComponent<Camera>();
    GameObject& crate = w.rt.createObject("Crate");
    crate.transform().setPosition({0, 0, 10});  // straight ahead: the middle of the screen
    GameObject& behind = w.rt.createObject("Behind");
    behind.transform().setPosition({0, 0, -10});
    w.frame();

    ASSERT_EQ(run("tapobj Crate"), O::Passed);
    ASSERT_EQ(w.input.touches().size(), 1u);
    EXPECT_NEAR(w.input.touches()[0].position.x, 640, 0.5f);
    EXPECT_NEAR(w.input.touches()[0].position.y, 400, 0.5f);
    // Behind mirrors Crate through the camera, so it has no point on the screen to tap, and the
    // line is a fault rather than a tap somewhere wrong.
    EXPECT_EQ(run("tapobj Behind"), O::ScriptFault);
}

}  // namespace
}  // namespace engine
