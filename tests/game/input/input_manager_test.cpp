/*
 * Checks how one component turns scripted touches, or the mouse button, into a list of pointers
 * with a force, and which force it publishes. Each test queues events on the scripted backend and
 * sets readings on the fake pressure source, runs a frame, then reads the manager's list, the
 * static force value and the status component. Events take effect when a frame runs, so the checks
 * on them come after frame().
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "game/input/input_manager.h"
#include "game/input/native_touch.h"
#include "game/input/status_ui.h"
#include "tests/game/input/pressure_fixture.h"

namespace railhop {
namespace {

using engine::TouchPhase;

class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        // script and pressure are declared before rt, so they are destroyed after the runtime
        // whose input system was given their addresses.
        input.setBackend(&script);
        input.setPressureSource(&pressure);
        // This value is static and outlives a test, so one test's force would otherwise show up in
        // the next.
        NativeTouch::ForceTouchvalue = 0;
        engine::GameObject& o = rt.createObject("Camera");
        status = &o.addComponent<StatusUI>();
        manager = &o.addComponent<InputManager>();
    }
    void frame() { rt.frame(1 / 60.f); }

    engine::ScriptedInputBackend script;
    testing::FakePressure pressure;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    StatusUI* status = nullptr;
    InputManager* manager = nullptr;
};

TEST_F(InputManagerTest, FingersCarryThePluginsReadingAndTheLastOnesForceIsPublished) {
    EXPECT_EQ(InputManager::instance, manager);
    EXPECT_EQ(rt.time().targetFrameRate, 60);

    frame();
    EXPECT_EQ(NativeTouch::ForceTouchvalue, 0) << "nothing handled yet";
    EXPECT_EQ(status->currentInput, StatusUI::kNone);

    pressure.readings[0] = {2.5f, 6.67f, 12, 3};
    pressure.readings[1] = {7.0f, 6.67f, 10, 2};
    // Both fingers go down in the same frame. Finger 1 comes last in the list, so its 7.0 is
    // published and not 2.5. It is above the maximum of 6.67 and passes through unclamped.
    script.touchBegan({100, 100}, 0);
    script.touchBegan({300, 200}, 1);
    frame();
    ASSERT_EQ(manager->touches.size(), 2u);
    const NativeTouch& second = manager->touches[1];
    EXPECT_EQ(second.id, 1);
    EXPECT_EQ(second.phase, TouchPhase::Began);
    EXPECT_EQ(second.pos, engine::Vec2(300, 200));
    EXPECT_EQ(second.force, 7.0f);
    EXPECT_EQ(second.maxforce, 6.67f);
    EXPECT_EQ(second.radius, 10);
    EXPECT_EQ(second.radiusTolerance, 2);
    EXPECT_EQ(NativeTouch::ForceTouchvalue, 7.0f) << "the last pointer handled";
    EXPECT_EQ(status->currentInput, StatusUI::kTouches);

    script.touchEnded({100, 100}, 0);
    script.touchEnded({300, 200}, 1);
    // One frame handles the releases, the next finds no pointer.
    frame();
    frame();
    EXPECT_TRUE(manager->touches.empty());
    EXPECT_EQ(NativeTouch::ForceTouchvalue, 7.0f) << "kept when nothing is pressed";
    EXPECT_EQ(status->currentInput, StatusUI::kNone);
}

TEST_F(InputManagerTest, WithoutFingersTheMouseButtonIsAPointerOfForceOne) {
    // Starts from a value other than 1, so the check after the loop shows that the mouse overwrote
    // it.
    NativeTouch::ForceTouchvalue = 7;
    struct Step {
        void (*act)(engine::ScriptedInputBackend&);
        TouchPhase phase;
        engine::Vec2 delta;
    };
    // Each step is one frame, and delta is the move since the previous one: (14, 13) - (10, 10) =
    // (4, 3), then (20, 13) - (14, 13) = (6, 0). A release can carry movement, and its frame still
    // lists the pointer.
    const Step steps[] = {
        {[](engine::ScriptedInputBackend& s) { s.touchBegan({10, 10}, engine::Input::kMouseId); }, TouchPhase::Began,
         {0, 0}},
        {[](engine::ScriptedInputBackend& s) { s.touchMoved({14, 13}, engine::Input::kMouseId); }, TouchPhase::Moved,
         {4, 3}},
        {[](engine::ScriptedInputBackend&) {}, TouchPhase::Stationary, {0, 0}},
        {[](engine::ScriptedInputBackend& s) { s.touchEnded({20, 13}, engine::Input::kMouseId); }, TouchPhase::Ended,
         {6, 0}},
    };
    for (const Step& step : steps) {
        step.act(script);
        frame();
        ASSERT_EQ(manager->touches.size(), 1u);
        const NativeTouch& t = manager->touches[0];
        EXPECT_EQ(t.id, -1);
        EXPECT_EQ(t.phase, step.phase);
        EXPECT_EQ(t.delta, step.delta);
        EXPECT_EQ(t.force, 1);
        EXPECT_EQ(t.maxforce, -1);
        EXPECT_EQ(status->currentInput, StatusUI::kMouse);
    }
    EXPECT_EQ(NativeTouch::ForceTouchvalue, 1);
    frame();
    EXPECT_TRUE(manager->touches.empty()) << "the button is up: nothing this frame";
}

TEST_F(InputManagerTest, ADisabledManagerHandlesNothing) {
    manager->setEnabled(false);
    // This 5 would be published if the manager handled the touch.
    pressure.readings[0] = {5, 6.67f, 1, 0};
    script.touchBegan({100, 100}, 0);
    frame();
    EXPECT_EQ(NativeTouch::ForceTouchvalue, 0);
}

}  // namespace
}  // namespace railhop
