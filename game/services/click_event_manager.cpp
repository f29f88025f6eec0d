/*
 * Routes a clicked name to the controller registered for the current scene, using one table shared
 * by the whole process. The table holds plain pointers and owns nothing, so a controller has to
 * unregister before it is destroyed.
 */
#include "game/services/click_event_manager.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/shared_state.h"
#include "engine/ui/button.h"
#include "game/core/global_variables.h"

namespace railhop {
namespace {

std::map<eCURRENT_SCENE, engine::ButtonClickHandler*>& controllers() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::map<eCURRENT_SCENE, engine::ButtonClickHandler*> table;
    return table;
}

// A fresh game knows no scene's controller.
const bool kForgottenOnReset = [] {
    engine::addSharedStateReset([] { controllers().clear(); });
    return true;
}();

}  // namespace

void ClickEventManager::RegisterController(eCURRENT_SCENE scene, engine::ButtonClickHandler& controller) {
    // A second registration for the same scene replaces the first.
    controllers()[scene] = &controller;
}

void ClickEventManager::UnregisterController(eCURRENT_SCENE scene, const engine::ButtonClickHandler& controller) {
    auto it = controllers().find(scene);
    // If a new controller registers before the old one for that scene unregisters, the pointer
    // comparison keeps the old one from removing its successor.
    if (it != controllers().end() && it->second == &controller) controllers().erase(it);
}

engine::ButtonClickHandler* ClickEventManager::Controller(eCURRENT_SCENE scene) {
    auto it = controllers().find(scene);
    return it == controllers().end() ? nullptr : it->second;
}

void ClickEventManager::CheckGUIClick(const std::string& clickedGUI, engine::GameObject*) {
    if (clickedGUI.empty() || clickedGUI.find("MoreGames") != std::string::npos) return;
    engine::ButtonClickHandler* controller = Controller(GlobalVariables::mCurrentScene);
    if (!controller) {
        engine::log("No controller for scene {} to take \"{}\"", enumName(GlobalVariables::mCurrentScene), clickedGUI);
        return;
    }
    controller->OnButtonClick(clickedGUI);
}

}  // namespace railhop
