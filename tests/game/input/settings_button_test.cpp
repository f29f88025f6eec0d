/*
 * Drives a button's pointer handlers directly, without a touch backend or UI system, and watches
 * the popup they control. The fixture builds a small menu scene, and its suite runs once with
 * pressure sensing and once without; a derived suite runs only with it. A press prepares the
 * popup, then a release or enough force opens it, which the opened counter records. A new pressure
 * reading needs a frame before its effect can be checked.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "game/input/button_script.h"
#include "game/input/popup.h"
#include "tests/game/input/pressure_fixture.h"
#include "tests/frame_time.h"

namespace railhop {
namespace {


// The menu's settings button with its popup, on a screen that senses
// pressure or not.
class SettingsButtonTest : public ::testing::TestWithParam<bool> {
protected:
    SettingsButtonTest() {
        engine::Log::setEcho(false);
        pressure.senses = GetParam();
        // Set before the scene loads, so the source is in place when the button is created.
        input.setPressureSource(&pressure);
        rt.registerScene("Menu", [this](engine::Scene& s) {
            engine::GameObject& canvas = s.createObject("Canvas");
            s.createObject("Title", &canvas.transform());
            engine::GameObject& p = s.createObject("Popup", &canvas.transform());
            p.addComponent<engine::CanvasGroup>();
            auto& popup = p.addComponent<Popup>();
            popup.PreviewBg = &s.createObject("PreviewBg", &p.transform());
            popup.OpenBg = &s.createObject("OpenBg", &p.transform());
            popup.description = &s.createObject("Description", &p.transform()).addComponent<engine::UiText>();
            popup.onOpened.add([this] { ++opened; });
            engine::GameObject& b = s.createObject("Settings", &canvas.transform());
            auto& button = b.addComponent<ButtonScript>();
            button.popup = &popup;
            button.id = 3;
            // A sibling created after the popup, so the popup is not in front to begin with: of
            // four children it has index 1 and must reach 3.
            s.createObject("Later", &canvas.transform());
        });
        rt.loadScene("Menu");
        frames(2);
        button = rt.find("Settings")->getComponent<ButtonScript>();
        // The popup is inactive by now, so the search has to include inactive objects.
        popup = rt.findIncludingInactive("Popup")->getComponent<Popup>();
    }
    ~SettingsButtonTest() override { engine::Log::setEcho(true); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame60);
    }
    void press(int id = 0) {
        engine::PointerEvent e;
        e.pointerId = id;
        button->onPointerEnter(e);
        button->onPointerDown(e);
    }
    void release(bool over = true, int id = 0) {
        engine::PointerEvent e;
        e.pointerId = id;
        // Exit has to come before up, so that the finger is already off the button when the
        // release arrives.
        if (!over) button->onPointerExit(e);
        button->onPointerUp(e);
    }
    bool popupShown() const { return popup->gameObject().activeSelf(); }

    testing::FakePressure pressure;
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    ButtonScript* button = nullptr;
    Popup* popup = nullptr;
    int opened = 0;
};

TEST_P(SettingsButtonTest, AQuickTapOpensTheSettingsAndTheTextNamesTheButton) {
    EXPECT_EQ(button->supportsForceTouch, GetParam());
    EXPECT_FALSE(popupShown());
    press();
    EXPECT_EQ(popup->description->text, "Button #3 \nPopup Content");
    EXPECT_EQ(popup->transform().siblingIndex(), popup->transform().parent()->childCount() - 1)
        << "brought to the front";
    frames(6);
    release();
    // No frame runs after the release, so the popup has to be open and at full alpha by the time
    // the handler returns.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(popup->IsPop());
    EXPECT_EQ(popup->cg->alpha, 1);
}

TEST_P(SettingsButtonTest, ALongPressOpensOnlyWithoutPressureSensing) {
    press();
    // On a sensing screen the fixture has no reading for this finger and returns a default one,
    // and waiting alone opens nothing. Without sensing the length of the press makes no
    // difference: 6 and 30 frames both open the popup.
    frames(30);
    release();
    EXPECT_EQ(opened, GetParam() ? 0 : 1);
    EXPECT_EQ(popupShown(), !GetParam());
}

TEST_P(SettingsButtonTest, AReleaseOffTheButtonClosesThePreviewAndASecondFingerIsIgnored) {
    press(1);
    EXPECT_FALSE(button->down);
    press();
    // Shown by hand, so that the release has something to close in both runs.
    popup->gameObject().setActive(true);  // the preview is up
    release(false);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(popupShown());
}

INSTANTIATE_TEST_SUITE_P(PressureSensing, SettingsButtonTest, ::testing::Bool());

// A suite of its own, so that it can be instantiated with sensing only. The tests of the base
// suite are not run again.
class PressureButtonTest : public SettingsButtonTest {};

TEST_P(PressureButtonTest, PressingHarderGrowsThePreviewUntilThePopupOpens) {
    const float max = 6.67f;
    press();
    // The first stage ends at half the maximum, so a quarter is halfway through it: alpha 0.5,
    // with the button at scale 1.1.
    pressure.readings[0] = {max * 0.25f, max, 1, 0};
    frames(1);
    EXPECT_NEAR(button->transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_TRUE(popupShown());
    EXPECT_NEAR(popup->cg->alpha, 0.5f, 1e-4f);
    EXPECT_FALSE(popup->push);

    pressure.readings[0] = {max * 0.5f, max, 1, 0};
    frames(1);
    EXPECT_TRUE(popup->push) << "first stage complete";
    // Three quarters is halfway between the end of the first stage and the opening, and the
    // preview background has grown to 1.05.
    pressure.readings[0] = {max * 0.75f, max, 1, 0};
    frames(1);
    EXPECT_NEAR(popup->PreviewBg->transform().localScale().x, 1.05f, 1e-4f);
    EXPECT_EQ(opened, 0);
    // Full force opens the popup while the finger is still down; no release is needed.
    pressure.readings[0] = {max, max, 1, 0};
    frames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(popup->PreviewBg->activeSelf());

    frames(1);  // further pressure does nothing while it is open
    // The release still has to put the button back to scale 1, and must not count a second
    // opening.
    release(false);
    EXPECT_TRUE(popupShown()) << "a release does not close an open popup";
    EXPECT_EQ(button->transform().localScale().x, 1);
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(Sensing, PressureButtonTest, ::testing::Values(true));

}  // namespace
}  // namespace railhop
