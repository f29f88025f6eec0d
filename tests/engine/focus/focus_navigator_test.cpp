/*
 * Feeds keys, controller buttons and mouse moves to a FocusNavigator and checks which control has
 * the focus, whether the ring shows and what a tap reaches. Page puts three buttons on one canvas
 * and the navigator with its ring on another. Scripted input takes effect when a frame runs, so
 * the tests send input, run frames and then read the focus, the ring or the recorded clicks.
 */
#include "engine/focus/focus_navigator.h"

#include <gtest/gtest.h>

#include "engine/focus/focusable.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_world.h"

namespace engine {
namespace {

using testing::UiWorld;

// A page of three buttons, Play first:
//      Play   Shop
//      Back
struct Page : UiWorld {
    Page() {
        render.setScreenSize(1280, 800);
        GameObject& canvas = this->canvas("Page");
        play = &button("Play", canvas, {-200, 100});
        // Marks the control that the first key puts the focus on, whichever way that key points.
        play->getComponent<Focusable>()->first = true;
        shop = &button("Shop", canvas, {200, 100});
        back = &button("Back", canvas, {-200, -200});
        GameObject& top = this->canvas("FocusCanvas", 100);
        GameObject& ring = rect("FocusRing", top, {0, 0}, {10, 10});
        ring.setActive(false);
        navigator = &top.addComponent<FocusNavigator>();
        navigator->ring = ring.getComponent<RectTransform>();
        frame();
    }

    GameObject& button(const std::string& name, GameObject& parent, Vec2 at) {
        GameObject& o = image(name, parent, at, {160, 80});
        // The handler captures this, so a Page has to stay where it was built; name is copied
        // because the parameter is gone by the time of a click.
        o.addComponent<Button>().onClick.add([this, name] { clicks.push_back(name); });
        o.addComponent<Focusable>();
        return o;
    }

    // One frame sees the key down and the next sees it up, so a second press of the same key
    // counts as new and not as held.
    void press(const std::string& key) {
        script.keyDown(key);
        frame();
        script.keyUp(key);
        frame();
    }
    std::string focused() const { return navigator->focused() ? navigator->focused()->name() : ""; }
    bool ringShown() const { return navigator->ring->gameObject().activeSelf(); }

    // The base class with rt is built before this member, and the constructor body, which sets the
    // screen size, runs after it.
    RenderSystem& render = rt.addSystem<RenderSystem>(std::make_unique<NullRenderBackend>(false));
    GameObject* play = nullptr;
    GameObject* shop = nullptr;
    GameObject* back = nullptr;
    FocusNavigator* navigator = nullptr;
    std::vector<std::string> clicks;
};

TEST(FocusNavigator, TheFirstKeyShowsTheFocusAndTheNextOnesMoveItTheWayTheyPoint) {
    Page p;
    EXPECT_FALSE(p.ringShown());
    p.press("right");
    EXPECT_EQ(p.focused(), "Play") << "the first key only shows where the focus is";
    EXPECT_TRUE(p.ringShown());
    const Rect ring = p.navigator->ring->screenRect();
    EXPECT_TRUE(ring.contains(p.play->getComponent<RectTransform>()->screenRect().centre()));
    // The ring was made 10 wide, so a width above the button's 160 shows that it was fitted round
    // Play.
    EXPECT_GT(ring.width, 160);

    // A second "right" stays on Shop because nothing lies further right. "down" from there reaches
    // Back, 400 to the left, as no other button is lower. Tab goes Play, Shop, Back and wraps to
    // Play.
    const struct {
        const char* key;
        const char* to;
    } steps[] = {{"right", "Shop"}, {"right", "Shop"}, {"down", "Back"}, {"up", "Play"},
                 {"pad dpright", "Shop"}, {"pad left stick left", "Play"}, {"tab", "Shop"},
                 {"tab", "Back"}, {"tab", "Play"}};
    for (const auto& s : steps) {
        p.press(s.key);
        EXPECT_EQ(p.focused(), s.to) << s.key;
    }
    p.script.keyDown("left shift");
    p.press("tab");
    EXPECT_EQ(p.focused(), "Back") << "shift turns Tab round";
}

TEST(FocusNavigator, EnterAndTheAButtonTapTheFocusedControl) {
    Page p;
    // This key just shows the focus on Play, so the Return that follows taps Play and not a
    // neighbour.
    p.press("down");
    p.press("return");
    p.frame();
    p.press("right");
    p.press("pad a");
    p.frame();
    EXPECT_EQ(p.clicks, (std::vector<std::string>{"Play", "Shop"}));
}

TEST(FocusNavigator, OnlyWhatAFingerCouldTapNowTakesTheFocus) {
    Page p;
    p.shop->getComponent<Button>()->interactable = false;
    p.press("right");
    p.press("right");
    EXPECT_EQ(p.focused(), "Play") << "a button that does not work is passed over";

    // A popup over the page covers everything but its own button.
    GameObject& popup = p.canvas("Popup", 10);
    GameObject& shade = p.image("Shade", popup, {0, 0}, {1280, 800});
    (void)shade;
    p.button("Close", popup, {0, -250});
    p.frame();
    p.press("down");
    EXPECT_EQ(p.focused(), "Close") << "a focus left under the shade goes to what is on top";
    p.press("up");
    EXPECT_EQ(p.focused(), "Close");

    popup.setActive(false);
    p.frame();
    EXPECT_FALSE(p.ringShown()) << "the focus went with the popup";
    // No control has the focus now, so this key shows it on the one marked first, as at the start.
    p.press("up");
    EXPECT_EQ(p.focused(), "Play");
}

TEST(FocusNavigator, AnObjectInTheWorldIsFocusedWhereItAppearsAndTappedThere) {
    Page p;
    GameObject& eye = p.rt.createObject("Camera");
    eye.setTag("MainCamera");
    eye.addComponent<Camera>();
    GameObject& marker = p.rt.createObject("Marker");
    marker.transform().setPosition({0, 0, 10});
    marker.addComponent<Focusable>();
    p.frame();
    p.press("right");  // Play
    p.press("down");   // Back
    // From Back at (-200, -200) the screen centre is 200 right and 200 up, while Shop is 400 right
    // and 300 up.
    p.press("right");  // the marker in the middle of the screen is nearer than Shop
    ASSERT_EQ(p.focused(), "Marker");
    // The key is held, not pressed and released, so that the navigator's finger is still down when
    // its position is read.
    p.script.keyDown("return");
    p.frame();
    p.frame();
    const Vec3 at = eye.getComponent<Camera>()->worldToScreenPoint(marker.transform().position());
    const Touch* finger = p.input.touch(FocusNavigator::kTouchId);
    ASSERT_NE(finger, nullptr);
    EXPECT_NEAR(finger->position.x, at.x, 0.5f);
    EXPECT_NEAR(finger->position.y, at.y, 0.5f);
}

TEST(FocusNavigator, TheBButtonIsTheBackKeyAndTheMouseHidesTheRing) {
    Page p;
    p.script.keyDown("pad b");
    p.frame();
    p.frame();
    EXPECT_TRUE(p.input.backDown());
    p.press("up");
    EXPECT_TRUE(p.ringShown());
    p.script.mouseMoved({10, 10});
    p.frame();
    // Two different positions make a movement wherever the mouse was to begin with.
    p.script.mouseMoved({30, 20});
    p.frame();
    EXPECT_FALSE(p.ringShown());
}

}  // namespace
}  // namespace engine
