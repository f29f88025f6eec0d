/*
 * Builds the settings page once, on a canvas in the persistent scene, and leaves it inactive. Rows
 * of switches and steppers fill the left column and the key and controller bindings the right.
 * Captions that change are created empty and entered in the page's `texts` under the names of
 * their rows or slots, which is how the page reaches them. Clicks are bound last, in one walk over
 * the finished tree.
 */
#include "content/frontend/settings_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/focus/focus_navigator.h"
#include "engine/focus/focusable.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/ui_text.h"
#include "game/settings/settings_page.h"
#include "game/train/sound_controller.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace ui;

// Rows count y downwards from the box's top left corner, so it is negated wherever a position is
// passed to the kit.
constexpr Vec2 kBox{1240, 740};
constexpr float kRowTop = 100, kRowStep = 62;
constexpr float kBindingTop = 132, kBindingBottom = 100;  // clear of the buttons at the foot

// Relies on the kit naming a button's caption after the button, with "Caption" added; gives null
// when there is no such child.
engine::UiText* captionOf(GameObject& button) {
    engine::Transform* caption = button.transform().find(button.name() + "Caption");
    return caption ? caption->gameObject().getComponent<engine::UiText>() : nullptr;
}

// The left column: a label, then a switch or a stepper.
void settingRows(UiKit& kit, GameObject& box, SettingsPage& page) {
    float y = kRowTop;
    for (const SettingsRow& row : settingsRows()) {
        kit.label(std::string(row.name) + "Label", box, kTopLeft, {40, -y}, {256, 50}, row.label, 26, kWhite,
                  TextAnchor::MiddleLeft);
        if (row.stepper) {
            const std::string name = row.name;
            // Minus, value and plus sit side by side from x 300 to 600, as wide as a switch's
            // button. The buttons are 40 high in a row of 50, so they start 5 lower to be centred.
            kit.barButton(name + "Down", box, kTopLeft, {300, -y - 5}, {84, 40}, "-", kBlue);
            GameObject& value = kit.label(name + "Value", box, kTopLeft, {384, -y}, {132, 50}, "", 22, kWhite);
            // A stepper's text is filed under the row's name with "Value" added, a switch's under
            // the plain name.
            page.texts[name + "Value"] = value.getComponent<engine::UiText>();
            kit.barButton(name + "Up", box, kTopLeft, {516, -y - 5}, {84, 40}, "+", kBlue);
        } else {
            GameObject& button = kit.barButton(row.name, box, kTopLeft, {300, -y}, {300, 50}, "", kBlue);
            page.texts[row.name] = captionOf(button);
        }
        y += kRowStep;
    }
}

// The right column: each action with its keys and its controller buttons.
void bindingRows(UiKit& kit, GameObject& box, SettingsPage& page, const std::vector<engine::ControlBinding>& table) {
    kit.label("KeyboardHeading", box, kTopLeft, {800, -96}, {168, 30}, "KEYBOARD", 20, kGold);
    kit.label("ControllerHeading", box, kTopLeft, {976, -96}, {252, 30}, "CONTROLLER", 20, kGold);
    const std::vector<std::string> actions = page.actions();
    // Rows shrink to fit the 508 left between heading and foot buttons: 16 actions keep the full
    // 31, 20 get 25.4. With no actions the floating-point division gives infinity, the minimum is
    // 31 and the loop does not run.
    const float step = std::min(31.0f, (kBox.y - kBindingTop - kBindingBottom) / static_cast<float>(actions.size()));
    float y = kBindingTop;
    for (const std::string& action : actions) {
        kit.label(action + " Label", box, kTopLeft, {620, -y}, {176, step - 3}, action, 17, kDim, TextAnchor::MiddleLeft);
        for (bool controller : {false, true}) {
            // The number of buttons follows the table passed in, here the defaults, up to the
            // page's limit. A player's own bindings do not change how many there are.
            const size_t slots = std::min(engine::keysOf(table, action, controller).size(), SettingsPage::kShownSlots);
            // Two keyboard slots take x 800 to 968, just short of the controller's 976; two
            // controller slots end at 1228 in a box 1240 wide.
            const float width = controller ? 124.0f : 82.0f;
            const float left = controller ? 976.0f : 800.0f;
            for (size_t slot = 0; slot < slots; ++slot) {
                const std::string name = SettingsPage::slotName(action, controller, slot);
                GameObject& button = kit.barButton(name, box, kTopLeft, {left + static_cast<float>(slot) * (width + 4), -y},
                                                   {width, step - 4}, "", kGrey);
                page.texts[name] = captionOf(button);
            }
        }
        y += step;
    }
}

// Binds the button on this object, if there is one, and then those of its whole subtree.
void bindAll(engine::Transform& t, SettingsPage& page) {
    if (auto* button = t.gameObject().getComponent<engine::Button>()) engine::bindClick(*button, page);
    for (engine::Transform* child : t.children()) bindAll(*child, page);
}

}  // namespace

void addSettingsPage(engine::Runtime& runtime) {
    const auto* bindings = runtime.system<engine::ControlBindings>();
    UiKit kit(runtime.persistentScene());
    // Over every page and panel, under nothing but the focus rings.
    GameObject& panel = kit.canvas("SettingsPage", nullptr, 900, true);
    // Whatever interface size the player picks here, the page stays whole to pick another.
    panel.getComponent<engine::Canvas>()->followsUiScale = false;
    SettingsPage& page = panel.addComponent<SettingsPage>();
    // Looks the sound controller up at each click, not now, so it may come later than this page or
    // be absent, in which case nothing happens.
    page.switchSound = [] {
        if (SoundController* sound = SoundController::Instance) sound->ChangeSoundState();
    };
    GameObject& box = kit.popupBox(panel, "SETTINGS", kBlue, kBox);
    // Must be on before the buttons are made: the BACK button's Focusable is used below without a
    // null check.
    kit.focusable = true;
    settingRows(kit, box, page);
    // Without the bindings system the page still opens, with the right column left out.
    if (bindings) bindingRows(kit, box, page, bindings->defaults());
    kit.barButton("ResetBindings", box, kBottomRight, {-250, 28}, {300, 58}, "Reset to defaults", kOrange);
    GameObject& back = kit.barButton("SettingsClose", box, kBottomRight, {-36, 28}, {196, 58}, "BACK", kGreen);
    back.getComponent<engine::Focusable>()->first = true;
    GameObject& message = kit.label("SettingsMessage", box, kBottomLeft, {40, 28}, {650, 58}, "", 21, kGold,
                                    TextAnchor::MiddleLeft);
    page.message = message.getComponent<engine::UiText>();
    page.focus = &kit.focusRingOn(panel);
    page.focus->reader = engine::Input::Reader::Taker;
    // Has to follow the last button, since one added later would get no click handler.
    bindAll(panel.transform(), page);
    panel.setActive(false);
}

}  // namespace railhop::content
