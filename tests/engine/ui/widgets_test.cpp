/*
 * Checks buttons and sliders from scripted pointer input through to the values and callbacks they
 * produce. Button tests share a ButtonScene, which wires one button both to a plain listener and
 * to a named click handler, so both routes are checked for the same tap. Slider tests set values
 * directly or press and drag on the screen, then compare the value, the number of reported changes
 * and the placement of the fill and handle. Pointer input takes effect when a frame runs, whereas
 * property changes show at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_world.h"

namespace engine {
namespace {

using testing::UiWorld;

struct Controller : ButtonClickHandler {
    std::vector<std::string> clicks;
    void OnButtonClick(const std::string& name) override { clicks.push_back(name); }
};

// The members build on one another in declaration order: world, canvas, object, button. The
// listener holds this scene's address, so a scene must stay where it was constructed.
struct ButtonScene {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& object = w.image("Play", canvas, {0, 0}, {200, 80});
    Button& button = object.addComponent<Button>();
    Controller controller;
    int clicks = 0;

    ButtonScene() {
        // The label covers the middle of the button, so a tap at the centre also shows that a text
        // child does not keep the click from its parent.
        w.rect("Label", object, {0, 0}, {180, 60}).addComponent<UiText>().text = "Play";
        button.onClick.add([this] { ++clicks; });
        bindClick(button, controller);
    }
};

TEST(ButtonTest, ClicksOncePerTapAndNotAtAllWhenItCannotBeUsed) {
    const Vec2 centre{640, 400};
    struct Case {
        const char* what;
        std::function<void(ButtonScene&)> change;
        int clicks;
    };
    // The ways a button can be unusable: through its own flag, its component, its object, a group
    // above it or its canvas. The usable row proves that the tap would otherwise click.
    const Case cases[] = {
        {"usable", [](ButtonScene&) {}, 1},
        {"not interactable", [](ButtonScene& s) { s.button.interactable = false; }, 0},
        {"button component disabled", [](ButtonScene& s) { s.button.setEnabled(false); }, 0},
        {"inactive", [](ButtonScene& s) { s.object.setActive(false); }, 0},
        {"under a non-interactable group", [](ButtonScene& s) { s.canvas.addComponent<CanvasGroup>().interactable = false; },
         0},
        {"canvas disabled", [](ButtonScene& s) { s.canvas.getComponent<Canvas>()->setEnabled(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each row keeps one change from leaking into the next.
        ButtonScene s;
        c.change(s);
        s.w.tap(centre);
        s.w.frame();
        EXPECT_EQ(s.clicks, c.clicks);
        // The handler receives the object's name, once for each click; a count of 0 makes the
        // expected list empty.
        EXPECT_EQ(s.controller.clicks, std::vector<std::string>(static_cast<size_t>(c.clicks), "Play"));
    }

    ButtonScene s;
    s.w.tap(centre);
    s.w.tap(centre);
    EXPECT_EQ(s.clicks, 2);
    // The button spans 540..740 by 360..440, so this tap misses it.
    s.w.tap({100, 100});
    EXPECT_EQ(s.clicks, 2);
}

TEST(ButtonTest, ShowsWhetherItIsHighlightedPressedOrDisabled) {
    ButtonScene s;
    EXPECT_EQ(s.button.state(), ButtonState::Normal);
    s.w.script.mouseMoved({640, 400});
    s.w.frame();
    EXPECT_EQ(s.button.state(), ButtonState::Highlighted);
    s.w.script.touchBegan({640, 400}, Input::kMouseId);
    s.w.frame();
    EXPECT_EQ(s.button.state(), ButtonState::Pressed);
    // Pressed takes precedence in state(), but the pointer is still over the button. That is why
    // releasing leads back to Highlighted and not to Normal.
    EXPECT_TRUE(s.button.highlighted());
    s.w.script.touchEnded({640, 400}, Input::kMouseId);
    s.w.frame();
    EXPECT_EQ(s.button.state(), ButtonState::Highlighted);
    s.button.interactable = false;
    // No frame is run in between: state() follows the flag at once, even with the pointer still
    // over the button.
    EXPECT_EQ(s.button.state(), ButtonState::Disabled);
}

TEST(SliderTest, ValuesAreClampedAndRoundedAndOnlyChangesAreReported) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    auto& slider = w.rect("Throttle", canvas, {0, 0}, {400, 20}).addComponent<Slider>();
    std::vector<float> reported;
    slider.onValueChanged.add([&](float v) { reported.push_back(v); });

    slider.setRange(-1, 1);
    struct Step {
        float set;
        float value;
    };
    // Setting 3 gives 1 and is reported; 7 also clamps to 1, which is no change, so it is not. The
    // same holds for -2 followed by -1. Six calls therefore give four reports.
    for (const Step& s : {Step{0.5f, 0.5f}, Step{3, 1}, Step{7, 1}, Step{-2, -1}, Step{-1, -1}, Step{0.25f, 0.25f}}) {
        slider.setValue(s.set);
        EXPECT_EQ(slider.value(), s.value) << "set " << s.set;
    }
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1, -1, 0.25f}));

    reported.clear();
    // Switching rounding on applies it to the current value: 0.25 becomes 0, which is reported as
    // a change.
    slider.setWholeNumbers(true);
    EXPECT_EQ(slider.value(), 0);
    slider.setValue(0.6f);
    EXPECT_EQ(slider.value(), 1);
    // 1.2 rounds to the current 1, so nothing is reported. The next call moves the value to -1
    // silently.
    slider.setValue(1.2f);
    slider.setValueWithoutNotify(-0.7f);
    EXPECT_EQ(slider.value(), -1);
    // The new range clamps -1 to 0. This is reported, although nobody set a value, and supplies
    // the last 0 in the expected list.
    slider.setRange(0, 10);
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(reported, (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(slider.normalizedValue(), 0);
}

struct SliderCase {
    const char* what;
    Slider::Direction direction;
    Vec2 size;
    Vec2 press, drag;  // screen points
    float afterPress, afterDrag;
};

// The value is the pointer's share of the way along the slider's direction. Pressing at x = 540
// gives (540 - 440) / 400 = 0.25, or 1 - 0.25 = 0.75 from right to left. Drags may leave the
// slider: x = 1000 clamps to 1, and y = 900 has no effect on a horizontal one.
TEST(SliderTest, PressAndDragSetTheValueFromThePointerAlongTheSlider) {
    using D = Slider::Direction;
    // The slider's rectangle spans 440..840 across or 300..500 up the screen.
    const SliderCase cases[] = {
        {"left to right", D::LeftToRight, {400, 40}, {540, 400}, {1000, 380}, 0.25f, 1},
        {"right to left", D::RightToLeft, {400, 40}, {540, 400}, {740, 900}, 0.75f, 0.25f},
        {"bottom to top", D::BottomToTop, {40, 200}, {640, 350}, {600, 200}, 0.25f, 0},
        {"top to bottom", D::TopToBottom, {40, 200}, {640, 350}, {650, 450}, 0.75f, 0.25f},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld w;
        GameObject& canvas = w.canvas("Canvas");
        GameObject& object = w.image("Slider", canvas, {0, 0}, c.size);
        auto& fill = *w.rect("Fill", object, {0, 0}, {0, 0}).getComponent<RectTransform>();
        // Anchors at opposite corners with zero size delta stretch the fill over the whole slider
        // until the slider narrows it.
        fill.setAnchors({0, 0}, {1, 1});
        auto& handle = *w.image("Handle", object, {0, 0}, {20, 20}).getComponent<RectTransform>();
        auto& slider = object.addComponent<Slider>();
        slider.setDirection(c.direction);
        slider.setFillRect(&fill);
        slider.setHandleRect(&handle);
        int changes = 0;
        slider.onValueChanged.add([&](float) { ++changes; });

        w.script.touchBegan(c.press);
        w.frame();
        EXPECT_NEAR(slider.value(), c.afterPress, 1e-5f);
        w.script.touchMoved(c.drag);
        w.frame();
        EXPECT_NEAR(slider.value(), c.afterDrag, 1e-5f);
        w.frame();
        w.script.touchEnded(c.drag);
        w.frame();
        // One change for the press and one for the drag. The idle frame and the release at the
        // same point must not report again.
        EXPECT_EQ(changes, 2);

        const Vec2 handleCentre = handle.screenRect().centre();
        const Vec2 expectedHandle = slider.screenPointForValue(slider.value());
        EXPECT_NEAR(handleCentre.x, expectedHandle.x, 1e-3f);
        EXPECT_NEAR(handleCentre.y, expectedHandle.y, 1e-3f);
        const Rect whole = object.getComponent<RectTransform>()->screenRect();
        const Rect filled = fill.screenRect();
        // The longer side is the one the slider runs along. A value of 0.25 on the 400-pixel
        // slider leaves a fill 100 pixels wide.
        const int axis = c.size.x > c.size.y ? 0 : 1;
        EXPECT_NEAR(filled.size()[axis], whole.size()[axis] * c.afterDrag, 1e-3f);
    }
}

TEST(SliderTest, PointsForValuesLeadBackToThemAndANonInteractableSliderIgnoresThePointer) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& object = w.image("Junction", canvas, {100, -200}, {300, 30});
    auto& slider = object.addComponent<Slider>();
    slider.setRange(0, 10);
    slider.setWholeNumbers(true);
    w.tap(slider.screenPointForValue(7));
    EXPECT_EQ(slider.value(), 7);
    // With whole numbers on, the pointer's value is rounded as well, so 3.4 comes back as 3.
    w.tap(slider.screenPointForValue(3.4f));
    EXPECT_EQ(slider.value(), 3);

    slider.interactable = false;
    w.tap(slider.screenPointForValue(9));
    EXPECT_EQ(slider.value(), 3);
    // Switched back on so that the group on the canvas is the one thing left to block the tap. The
    // point for 9 is far from the current 3, so a tap that got through would show.
    slider.interactable = true;
    canvas.addComponent<CanvasGroup>().interactable = false;
    w.tap(slider.screenPointForValue(9));
    EXPECT_EQ(slider.value(), 3);
}

}  // namespace
}  // namespace engine
