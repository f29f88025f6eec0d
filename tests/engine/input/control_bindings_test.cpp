/*
 * Checks that a bound key works an on-screen control through a simulated finger, so that it is
 * blocked by whatever would block a touch, and that tables of bindings can be edited and searched
 * for conflicts. The fixture joins a scripted input backend, Input, UiSystem and ControlBindings
 * to a horn button and two sliders; its tests set keys, run frames of 1/60 s and read the
 * controls. The rebind tests need no Runtime and work on plain vectors.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using Action = ControlBinding::Action;

// Like the game's junction slider: back to the middle when the finger lifts.
struct SpringBack : Component, PointerUpHandler {
    // Has to sit on an object with a Slider; 0 is the middle of the junction's range of -1 to 1.
    void onPointerUp(PointerEvent&) override { gameObject().getComponent<Slider>()->setValue(0); }
};

class ControlBindingsTest : public ::testing::Test {
protected:
    ControlBindingsTest() {
        input.setBackend(&script);
        canvas.addComponent<Canvas>();
        GameObject& horn = widget("Horn", {-400, -300}, {120, 120});
        horn.addComponent<UiImage>();
        auto& button = horn.addComponent<Button>();
        button.onClick.add([this] { ++hornClicks; });
        hornButton = &button;
        throttle = &slider("Accelerometer", {560, 0}, {60, 500}, Slider::Direction::BottomToTop, 0, 1);
        junction = &slider("DirectionChangeSlider", {0, -330}, {400, 60}, Slider::Direction::LeftToRight, -1, 1);
        junction->gameObject().addComponent<SpringBack>();
    }

    GameObject& widget(const std::string& name, Vec2 at, Vec2 size) {
        GameObject& o = rt.createObject(name, &canvas.transform());
        auto& r = o.addComponent<RectTransform>();
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }

    Slider& slider(const std::string& name, Vec2 at, Vec2 size, Slider::Direction d, float min, float max) {
        GameObject& o = widget(name, at, size);
        o.addComponent<UiImage>();
        auto& s = o.addComponent<Slider>();
        s.setDirection(d);
        s.setRange(min, max);
        return s;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1 / 60.f);
    }

    // The order of these members matters. They are built from top to bottom, so rt exists before
    // its systems, and input and ui before the bindings that take them. The backend comes first
    // and is therefore destroyed last, after the Runtime whose Input was given its address.
    ScriptedInputBackend script;
    Runtime rt;
    Input& input = rt.addSystem<Input>();
    UiSystem& ui = rt.addSystem<UiSystem>(rt, input);
    // Made before the canvas and its controls exist, which works because a row names its control
    // by string. The number after the action says which groups of controls the row belongs to, and
    // the last value, where given, is the slide rate: 0.5 moves the throttle by half its range in
    // a second. No object is called "Missing", so that row tests a name without a control.
    ControlBindings& bindings = rt.addSystem<ControlBindings>(
        rt, input, ui,
        std::vector<ControlBinding>{{"h", "Horn", Action::Hold, 1, "horn"},
                                    {"up", "Accelerometer", Action::SlideUp, 1, "throttle up", 0.5f},
                                    {"down", "Accelerometer", Action::SlideDown, 1, "throttle down", 0.5f},
                                    {"left", "DirectionChangeSlider", Action::PushDown, 1, "junction left"},
                                    {"pad a", "Missing", Action::Hold, 1, "nothing"},
                                    {"pad dpup", "Accelerometer", Action::SlideUp, 1, "throttle up", 0.5f}});
    GameObject& canvas = rt.createObject("Canvas");
    Button* hornButton = nullptr;
    Slider* throttle = nullptr;
    Slider* junction = nullptr;
    int hornClicks = 0;
};

TEST_F(ControlBindingsTest, AHeldKeyHoldsTheButtonAndItsReleaseClicks) {
    script.keyDown("h");
    frames(3);
    EXPECT_TRUE(hornButton->pressed());
    EXPECT_EQ(hornClicks, 0);
    frames(30);
    EXPECT_TRUE(hornButton->pressed()) << "held as long as the key is";
    script.keyUp("h");
    frames(3);
    EXPECT_FALSE(hornButton->pressed());
    EXPECT_EQ(hornClicks, 1);
    EXPECT_EQ(input.touches().size(), 0u) << "the finger is gone";
}

TEST_F(ControlBindingsTest, AKeyReachesTheControlOnlyAsAFingerWould) {
    // Not interactable: pressed in vain.
    hornButton->interactable = false;
    script.keyDown("h");
    frames(2);
    script.keyUp("h");
    frames(3);
    EXPECT_EQ(hornClicks, 0);
    hornButton->interactable = true;

    // A panel over the button takes the finger.
    GameObject& panel = widget("Panel", {-400, -300}, {300, 300});
    panel.addComponent<UiImage>();
    script.keyDown("h");
    frames(2);
    EXPECT_FALSE(hornButton->pressed());
    script.keyUp("h");
    frames(3);
    EXPECT_EQ(hornClicks, 0);
    // Taken away so that the next part tests the inactive horn alone and not the cover as well.
    rt.destroy(panel);

    // An inactive control, or a name nothing has, leaves the key doing nothing.
    hornButton->gameObject().setActive(false);
    script.keyDown("h");
    script.keyDown("pad a");
    frames(2);
    // Counts fingers and not clicks, to show that neither key put anything down.
    EXPECT_EQ(input.touches().size(), 0u);
    script.keyUp("h");
    script.keyUp("pad a");
    frames(3);
    hornButton->gameObject().setActive(true);
    // Runs a frame with the horn back on show, so that a click held over from before would be
    // counted.
    frames(1);
    EXPECT_EQ(hornClicks, 0);
}

// Two controls share a name, as the head-up display's and the pause panel's
// sound buttons do: the key works the one on show, and with neither on show
// it puts no finger down on whatever else is there.
TEST_F(ControlBindingsTest, OfControlsWithOneNameTheKeyWorksTheOneOnShow) {
    GameObject& panel = rt.createObject("PausePanel");
    Canvas& panelCanvas = panel.addComponent<Canvas>();
    int panelClicks = 0;
    // Builds a second control called "Horn", away from the first one. The counter is captured by
    // reference, so it has to live as long as clicks can arrive.
    const auto hornOn = [&](GameObject& parent, int& clicks) -> Button& {
        GameObject& o = rt.createObject("Horn", &parent.transform());
        auto& r = o.addComponent<RectTransform>();
        r.setSizeDelta({120, 120});
        r.setAnchoredPosition({300, 200});
        o.addComponent<UiImage>();
        auto& b = o.addComponent<Button>();
        b.onClick.add([&clicks] { ++clicks; });
        return b;
    };
    hornOn(panel, panelClicks);
    const auto tap = [&] {
        script.keyDown("h");
        frames(2);
        script.keyUp("h");
        frames(2);
    };
    // Hides the panel by disabling its canvas while its objects stay active; further down the
    // display's horn is hidden by deactivating its object. A control has to count as not on show
    // in both cases.
    panelCanvas.setEnabled(false);
    tap();
    EXPECT_EQ(hornClicks, 1) << "the panel is hidden: the display's horn";
    EXPECT_EQ(panelClicks, 0);
    panelCanvas.setEnabled(true);
    hornButton->gameObject().setActive(false);
    tap();
    EXPECT_EQ(panelClicks, 1) << "the panel's horn";

    GameObject& cover = widget("Cover", {300, 200}, {300, 300});
    cover.addComponent<UiImage>();
    int coverClicks = 0;
    cover.addComponent<Button>().onClick.add([&coverClicks] { ++coverClicks; });
    // Now both horns are hidden, the display's since the step above. The cover lies exactly where
    // the panel's horn is, so a finger put down there regardless would click it.
    panelCanvas.setEnabled(false);
    tap();
    EXPECT_EQ(input.touches().size(), 0u);
    EXPECT_EQ(coverClicks, 0) << "no finger goes down where no horn can be touched";
}

TEST_F(ControlBindingsTest, UpAndDownDragTheThrottleAtTheirRateAndItStaysWhereLeft) {
    script.keyDown("up");
    frames(61);  // a second of dragging after the finger lands
    // 60 frames of 1/60 s at a rate of 0.5 give 0.5. One frame moves the slider by about 0.0083,
    // so the tolerance of 0.03 allows for roughly three frames more or less.
    EXPECT_NEAR(throttle->value(), 0.5f, 0.03f);
    script.keyUp("up");
    frames(3);
    EXPECT_NEAR(throttle->value(), 0.5f, 0.03f);

    script.keyDown("down");
    // Two seconds at 0.5 would move it by 1.0, twice the way left from 0.5, so the value has to
    // stop at the lower end.
    frames(120);
    EXPECT_FLOAT_EQ(throttle->value(), 0.0f) << "stops at the end";
    script.keyUp("down");
    frames(3);
}

TEST_F(ControlBindingsTest, APushHoldsTheSliderAtItsEndUntilTheKeyComesUp) {
    script.keyDown("left");
    frames(4);
    // A push takes the slider to its end within a few frames instead of moving it at a rate, and
    // holding the key longer changes nothing.
    EXPECT_FLOAT_EQ(junction->value(), -1.0f);
    frames(20);
    EXPECT_FLOAT_EQ(junction->value(), -1.0f);
    script.keyUp("left");
    frames(3);
    EXPECT_FLOAT_EQ(junction->value(), 0.0f) << "the slider's own release handler brought it back";
}

TEST_F(ControlBindingsTest, ListsWhatEachKeyDoesForThePlayer) {
    // Rows with the same description share one line at the place of the first, as "up" and "pad
    // dpup" do. Passing false drops the controller keys, and with them a line that has no other
    // key.
    EXPECT_EQ(bindings.describe(), (std::vector<std::string>{"H: horn", "Up, Pad Dpup: throttle up", "Down: throttle down",
                                                             "Left: junction left", "Pad A: nothing"}));
    EXPECT_EQ(bindings.describe(false),
              (std::vector<std::string>{"H: horn", "Up: throttle up", "Down: throttle down", "Left: junction left"}));
}

TEST_F(ControlBindingsTest, NewBindingsLetGoOfHeldKeysAndTakeTheirPlace) {
    script.keyDown("h");
    frames(2);
    ASSERT_TRUE(hornButton->pressed());
    // This is a copy: rebind edits it and returns an empty string on success, but the live
    // bindings change when setBindings is called.
    std::vector<ControlBinding> table = bindings.bindings();
    ASSERT_TRUE(rebind(table, "horn", "h", "j").empty());
    bindings.setBindings(table);
    // The script still holds "h" down, so the release seen below comes from the change of table
    // and not from the key.
    frames(2);
    EXPECT_FALSE(hornButton->pressed());
    EXPECT_EQ(hornClicks, 1) << "the finger lifted where it was, as a release does";
    script.keyDown("j");
    frames(2);
    EXPECT_TRUE(hornButton->pressed());
    // The defaults keep the table given at construction, whatever is set later.
    EXPECT_EQ(bindings.defaults()[0].key, "h");
}

// Two groups of controls on show at different times (1: driving, 2: a panel).
std::vector<ControlBinding> rebindTable() {
    // The fourth value is a bit mask of those groups. Sound has 3, which is 1 | 2, so it is live
    // with both, while pause (1) and resume (2) share no bit and may both use "p". Rows with the
    // same description and key form one slot, as the two "ok" rows do; "up" and "w" are two slots
    // of one action.
    return {{"h", "Horn", Action::Hold, 1, "horn"},       {"p", "PauseButton", Action::Hold, 1, "pause"},
            {"p", "Resume", Action::Hold, 2, "resume"},   {"m", "Sound", Action::Hold, 3, "sound"},
            {"return", "InsOk", Action::Hold, 1, "ok"},   {"return", "Halt", Action::Hold, 1, "ok"},
            {"up", "Throttle", Action::Hold, 1, "throttle up"}, {"w", "Throttle", Action::Hold, 1, "throttle up"},
            {"pad a", "Horn", Action::Hold, 1, "horn"}};
}

// Lists one key per row in table order, repeats included, so comparing two lists shows a change in
// any row.
std::vector<std::string> keysOfRows(const std::vector<ControlBinding>& table) {
    std::vector<std::string> keys;
    for (const ControlBinding& b : table) keys.push_back(b.key);
    return keys;
}

TEST(RebindTest, AKeyMovesOnEveryRowOfItsSlotUnlessAnActionLiveWithItHoldsIt) {
    // The holder is the description of the action that blocks the move, or empty if the move is
    // made. Resume may take "h", since 2 & 1 is 0, but not "m", since 2 & 3 is 2.
    const struct {
        const char *action, *from, *to, *holder;
    } cases[] = {
        {"ok", "return", "k", ""},               // both rows of the slot
        {"horn", "h", "p", "pause"},             // on show together
        {"resume", "p", "h", ""},                // horn never meets the panel
        {"resume", "p", "m", "sound"},           // sound is on the panel too
        {"sound", "m", "h", "horn"},
        {"throttle up", "w", "up", "throttle up"},  // its own other slot
        {"horn", "h", "h", ""},                  // as it was
    };
    for (const auto& c : cases) {
        std::vector<ControlBinding> table = rebindTable();
        EXPECT_EQ(rebind(table, c.action, c.from, c.to), c.holder) << c.action << " to " << c.to;
        if (*c.holder) {
            EXPECT_EQ(keysOfRows(table), keysOfRows(rebindTable())) << "a refusal changes nothing";
            continue;
        }
        for (const ControlBinding& b : table) {
            // The horn also has a "pad a" row, which a change of keyboard key leaves alone, so
            // controller rows are skipped here.
            if (b.description == c.action && !isControllerKey(b.key)) {
                EXPECT_EQ(b.key, c.to) << c.action;
            }
        }
    }
}

TEST(RebindTest, SlotsAreSetInPlaceAndConflictsAreFound) {
    std::vector<ControlBinding> table = rebindTable();
    EXPECT_EQ(keysOf(table, "throttle up", false), (std::vector<std::string>{"up", "w"}));
    EXPECT_EQ(keysOf(table, "horn", true), std::vector<std::string>{"pad a"});
    // Two slots may trade keys; the controller's stay as they are.
    setKeys(table, "throttle up", false, {"w", "up"});
    // The horn has one keyboard slot, so "extra" finds no place and is dropped.
    setKeys(table, "horn", false, {"j", "extra"});
    EXPECT_EQ(keysOf(table, "throttle up", false), (std::vector<std::string>{"w", "up"}));
    EXPECT_EQ(keysOf(table, "horn", false), std::vector<std::string>{"j"});
    EXPECT_EQ(keysOf(table, "horn", true), std::vector<std::string>{"pad a"});
    EXPECT_TRUE(conflicts(table).empty());
    setKeys(table, "ok", false, {"j"});
    setKeys(table, "resume", false, {"j"});
    // Now "j" is on horn, on both "ok" rows and on resume. Horn and ok share group 1 and are
    // reported once despite the two rows; resume is in group 2 and meets neither.
    EXPECT_EQ(conflicts(table), std::vector<std::string>{"'j': horn and ok"});
}

}  // namespace
}  // namespace engine
