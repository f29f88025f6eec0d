#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace railhop::content {

// The pages between launch and a level, each a scene of its own.

// The game's title on a plain background, on a canvas of that name; the
// boot scene shows it while the menu is made ready.
engine::GameObject& buildTitleScreen(engine::Scene& scene, const std::string& canvasName);

// "LoadingScene": the fill bar "LoadingBar" over the game's title while the
// scene named in GlobalVariables::sSceneToBeLoaded loads.
void buildLoadingScene(engine::Scene& scene);

// "Menu": the title screen over a piece of the game's world, the menu page
// "MenuPage" and the exit popup "ExitPopUp".
void buildMenuScene(engine::Scene& scene);

// "TrainSelection": the ten trains of content/trains.toml at the depot, the
// camera flying between them, and the page "TrainSelectionUI" to buy one or
// play with it.
void buildTrainSelectionScene(engine::Scene& scene);

// "LevelSelection": the map of the 50 levels "Level1".."Level50" with the
// gates' locks "Unlock6".."Unlock46", the page "LevelPageUI" and the popups
// "LevelDetailsPopUp" and "UnlockUsingStarsPopUp".
void buildLevelSelectionScene(engine::Scene& scene);

}  // namespace railhop::content
