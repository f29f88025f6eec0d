/*
 * Checks how SDL events become engine input. Each test builds raw SDL_Event values with the small
 * helpers, hands them straight to the backend's handle(), runs a frame and reads the result from
 * Input. No real device is needed, but a hidden window is, because positions depend on its size
 * and pixel scale. Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/desktop/desktop_window.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input_backend.h"

namespace engine {
namespace {

// SDL events as the desktop loop hands them over, into a real window's input.
class SdlInputBackendTest : public ::testing::Test {
protected:
    // Skipping returns from here at once, leaving window and backend empty and input null. The
    // closing frame is there because tests read the screen size before they run a frame of their
    // own.
    void SetUp() override {
        if (!DesktopWindow::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
        window.emplace(WindowOptions{.title = "input test", .width = 640, .height = 400, .hidden = true});
        backend.emplace(window->sdlWindow());
        input = &runtime.addSystem<Input>();
        input->setBackend(&*backend);
        frame();
    }
    // This runs after a skipped SetUp too, hence the null check.
    void TearDown() override {
        if (input) input->setBackend(nullptr);
    }

    void frame() { runtime.frame(1 / 60.f); }
    void send(SDL_Event e) { backend->handle(e); }
    // Motion and button data are different members of the SDL_Event union, so only the one that
    // belongs to the type may be filled.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        send(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat ? 1 : 0;
        send(e);
    }
    // The default id makes most calls speak for one and the same controller; a test passes another
    // id to bring in a second.
    void pad(Uint32 type, Uint8 button, SDL_JoystickID which = 7) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        e.cbutton.which = which;
        send(e);
    }
    void stick(Uint8 axis, Sint16 value, SDL_JoystickID which = 7) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        e.caxis.which = which;
        send(e);
    }

    // Optional because they are built in SetUp, and only when there is a display. The backend is
    // made from the window's SDL handle, so the window is declared first and destroyed last.
    std::optional<DesktopWindow> window;
    std::optional<SdlInputBackend> backend;
    Runtime runtime;
    Input* input = nullptr;
};

TEST_F(SdlInputBackendTest, TheMouseIsATouchInDrawablePixelsFromTheBottomLeft) {
    // Drawable pixels per window unit; more than 1 on a high-density display, where events still
    // come in window units.
    const float scale = static_cast<float>(window->drawableHeight()) / static_cast<float>(window->height());
    EXPECT_EQ(input->screenSize(), Vec2(window->drawableWidth(), window->drawableHeight()));
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    frame();
    const Touch* t = input->touch(Input::kMouseId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    // The half aims at the middle of the pixel. At scale 1 in a drawable 400 high, (100, 50)
    // becomes x = 100.5 and y = 400 - 50.5 = 349.5.
    EXPECT_NEAR(t->position.x, 100.5f * scale, 1e-3f);
    EXPECT_NEAR(t->position.y, static_cast<float>(window->drawableHeight()) - 50.5f * scale, 1e-3f);
    mouse(SDL_MOUSEMOTION, 120, 50);
    frame();
    EXPECT_EQ(input->touch(Input::kMouseId)->phase, TouchPhase::Moved);
    mouse(SDL_MOUSEBUTTONUP, 120, 50);
    frame();
    EXPECT_EQ(input->touch(Input::kMouseId)->phase, TouchPhase::Ended);
    // Lets the ended touch drop out, so that the empty list below speaks for the two new events
    // alone.
    frame();

    // Other buttons, and the mouse SDL makes up from a finger, are not touches.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_TRUE(input->touches().empty());
}

TEST_F(SdlInputBackendTest, TheWheelIsInNotchesAwayFromThePlayerWhateverTheScrollingSetting) {
    const auto turn = [this](float x, float y, Uint32 direction, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = x;
        e.wheel.preciseY = y;
        e.wheel.direction = direction;
        e.wheel.which = which;
        send(e);
    };
    turn(0, 1, SDL_MOUSEWHEEL_NORMAL);
    // A flipped turn is negated, giving (-0.5, 2). With the first turn's (0, 1) that makes (-0.5,
    // 3); the third adds nothing because of its mouse id.
    turn(0.5f, -2, SDL_MOUSEWHEEL_FLIPPED);
    turn(0, 4, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);  // made up from a touch pad's fingers by SDL
    frame();
    EXPECT_EQ(input->wheel(), Vec2(-0.5f, 3));
    frame();
    EXPECT_EQ(input->wheel(), Vec2(0));
}

TEST_F(SdlInputBackendTest, FingersAreNumberedAsPhonesNumberThem) {
    const Vec2 size = input->screenSize();
    // SDL's ids are arbitrary, while the engine's numbers start at 0 in order of arrival. The y is
    // turned over: 0.25 from the top is 0.75 from the bottom.
    finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 502, 0.1f, 0.9f);
    frame();
    ASSERT_EQ(input->touches().size(), 2u);
    EXPECT_EQ(input->touch(0)->position, Vec2(size.x * 0.5f, size.y * 0.75f));
    EXPECT_NE(input->touch(1), nullptr);
    finger(SDL_FINGERUP, 501, 0.5f, 0.25f);
    frame();
    // The frame before shows the finger as Ended and this one drops it, so finger 503 starts a
    // fresh touch 0 while 502 keeps number 1.
    frame();
    finger(SDL_FINGERDOWN, 503, 0.3f, 0.3f);
    frame();
    EXPECT_EQ(input->touch(0)->phase, TouchPhase::Began) << "the free number is taken again";
    EXPECT_EQ(input->touch(1)->phase, TouchPhase::Stationary);
}

TEST_F(SdlInputBackendTest, KeysByNameAndTheBackKeys) {
    // These two carry no scancode, so their names have to come from the key symbol.
    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYDOWN, SDLK_LSHIFT);
    frame();
    EXPECT_TRUE(input->keyDown("space"));
    EXPECT_TRUE(input->key("left shift"));
    key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, true);
    frame();
    EXPECT_FALSE(input->keyDown("space")) << "auto-repeat is not a new press";
    key(SDL_KEYUP, SDLK_SPACE);
    frame();
    EXPECT_TRUE(input->keyUp("space"));

    key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    frame();
    EXPECT_TRUE(input->backDown()) << "Escape";
    key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
    frame();
    EXPECT_TRUE(input->backDown()) << "Android's back key";
    // Lets the last back press lapse, so the next one can only be the controller's.
    frame();
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK);
    frame();
    EXPECT_TRUE(input->backDown()) << "a controller's Back button";
}

TEST_F(SdlInputBackendTest, ControllerButtonsAndSticksAreKeys) {
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
    frame();
    EXPECT_TRUE(input->key("pad a"));
    // Two controllers holding the same button: it is up when both have let go.
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 8);
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 7);
    frame();
    EXPECT_TRUE(input->key("pad a"));
    pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A, 8);
    frame();
    EXPECT_FALSE(input->key("pad a"));

    // Past half way the stick is pushed; it stays so until back under a third.
    stick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    frame();
    EXPECT_TRUE(input->key("pad left stick up"));
    stick(SDL_CONTROLLER_AXIS_LEFTY, -13000);
    frame();
    EXPECT_TRUE(input->key("pad left stick up"));
    stick(SDL_CONTROLLER_AXIS_LEFTY, -4000);
    frame();
    EXPECT_FALSE(input->key("pad left stick up"));
    // A trigger is an axis as well, and is read as a key in the same way.
    stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000);
    frame();
    EXPECT_TRUE(input->key("pad right trigger"));
}

TEST_F(SdlInputBackendTest, LosingFocusLetsGoOfEverythingHeld) {
    key(SDL_KEYDOWN, SDLK_h);
    pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
    mouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    frame();
    ASSERT_TRUE(input->key("h"));
    ASSERT_EQ(input->touches().size(), 2u);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(e);
    // The canceled touches, the mouse's and the finger's, stay listed for this one frame so that
    // the game can react to them.
    frame();
    EXPECT_FALSE(input->key("h"));
    EXPECT_FALSE(input->key("pad b"));
    EXPECT_TRUE(input->windowLeft());
    for (const Touch& t : input->touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    frame();
    EXPECT_TRUE(input->touches().empty());
    EXPECT_FALSE(input->windowLeft()) << "for the frame it happened in";
    // The event is reused with its type unchanged; minimizing counts as leaving the window just as
    // losing focus does.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    send(e);
    frame();
    EXPECT_TRUE(input->windowLeft());
}

}  // namespace
}  // namespace engine
