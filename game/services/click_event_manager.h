#pragma once

#include <string>

#include "game/core/enums.h"

namespace engine {
class ButtonClickHandler;
class GameObject;
}  // namespace engine

namespace railhop {

// Hands the back key ("ZarnBackButton") and screen-texture buttons to the
// controller of the scene in GlobalVariables::mCurrentScene. Each scene's
// controller (MenuPageHandler, TrainSelectionHandler, LevelSelectionHandler,
// GamePlayManager) registers itself for its scene when it is created and
// unregisters when it goes.
class ClickEventManager {
public:
    static inline const std::string kBackButton = "ZarnBackButton";

    ClickEventManager() = delete;

    static void RegisterController(eCURRENT_SCENE scene, engine::ButtonClickHandler& controller);
    // Only if it is the one registered for that scene.
    static void UnregisterController(eCURRENT_SCENE scene, const engine::ButtonClickHandler& controller);
    static engine::ButtonClickHandler* Controller(eCURRENT_SCENE scene);

    // An empty name, or one that contains "MoreGames", is ignored.
    static void CheckGUIClick(const std::string& clickedGUI, engine::GameObject* object = nullptr);
};

}  // namespace railhop
