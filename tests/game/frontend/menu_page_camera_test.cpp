/*
 * Follows the title screen's camera through its flight from a far start to the menu view, then
 * through its changes between viewpoints. Time is advanced in frames of a sixtieth of a second,
 * and each stage builds on the one before: the flight ends, the train's script is enabled after a
 * further pause, and from then on the camera stays on the chosen transform.
 */
#include "game/frontend/menu_page_camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/shared_state.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_system.h"
#include "game/frontend/menu_train_movement.h"
#include "tests/expect_near.h"

namespace railhop {
namespace {

using engine::Vec3;

class MenuPageCameraTest : public ::testing::Test {
protected:
    MenuPageCameraTest() {
        engine::resetSharedState();
        menuView.transform().setPosition({10, 5, 20});
        menuView.transform().setEulerAngles({10, 200, 0});
        settingsView.transform().setPosition({-30, 12, 4});
        settingsView.transform().setEulerAngles({25, 90, 0});
        eye.transform().setPosition({-200, 90, -250});
        eye.transform().setEulerAngles({30, 45, 0});
        camera = &eye.addComponent<engine::Camera>();
        flight = &eye.addComponent<MenuPageCamera>();
        flight->_MenuposTransform = &menuView.transform();
        flight->_SettingsTransform = &settingsView.transform();
        flight->_scr = &train.addComponent<MenuTrainMovement>();
        // Disabled here so that the test can see the flight switch it on.
        flight->_scr->setEnabled(false);
    }
    ~MenuPageCameraTest() override { engine::resetSharedState(); }

    void runFor(float seconds) {
        for (int i = static_cast<int>(seconds * 60 + 0.5f); i > 0; --i) rt.frame(1 / 60.f);
    }

    // The members below are created from rt in their initialisers, so it has to stay ahead of
    // them.
    engine::Runtime rt;
    engine::TweenSystem& tweens = rt.addSystem<engine::TweenSystem>();
    engine::GameObject& menuView = rt.createObject("MenuView");
    engine::GameObject& settingsView = rt.createObject("SettingsView");
    engine::GameObject& train = rt.createObject("Train");
    engine::GameObject& eye = rt.createObject("Main Camera");
    engine::Camera* camera = nullptr;
    MenuPageCamera* flight = nullptr;
};

TEST_F(MenuPageCameraTest, FliesToTheMenuViewThenSetsTheTrainGoingAndFollowsTheView) {
    runFor(1.5f);
    for (int layer = 0; layer < engine::Camera::kLayerCount; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(camera->layerCullDistances[static_cast<size_t>(layer)], layer >= 8 && layer <= 11 ? 200 : 0);
    }
    EXPECT_GT(glm::distance(eye.transform().position(), menuView.transform().position()), 10) << "under way";

    runFor(1.6f);
    expectNear(eye.transform().position(), menuView.transform().position());
    // Directions are compared instead of Euler angles, because different sets of angles can
    // describe the same rotation.
    expectNear(eye.transform().forward(), menuView.transform().forward());
    EXPECT_FALSE(flight->isStartMovement);
    EXPECT_FALSE(flight->_scr->enabled()) << "the train waits half a second more";

    runFor(0.5f);
    EXPECT_TRUE(flight->isStartMovement);
    EXPECT_TRUE(flight->_scr->enabled());

    // From now on it sits on the viewpoint, wherever that goes.
    menuView.transform().setPosition({12, 6, 18});
    runFor(0.05f);
    expectNear(eye.transform().position(), {12, 6, 18});
    // 1 chooses the settings view and 0 the menu view. The camera gets only three frames (0.05 *
    // 60) to be there, so it has to jump, not fly as it did on entry.
    flight->ChangeCamera(1);
    runFor(0.05f);
    expectNear(eye.transform().position(), settingsView.transform().position());
    expectNear(eye.transform().forward(), settingsView.transform().forward());
    // 2 brings no view of its own: the camera stays with the one chosen last.
    flight->ChangeCamera(2);
    runFor(0.05f);
    expectNear(eye.transform().position(), settingsView.transform().position());
    flight->ChangeCamera(0);
    runFor(0.05f);
    expectNear(eye.transform().position(), {12, 6, 18});
}

}  // namespace
}  // namespace railhop
