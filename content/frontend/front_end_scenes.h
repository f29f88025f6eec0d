#pragma once

namespace engine {
class Scene;
}

namespace railhop::content {

// The pages between launch and a level, each a scene of its own.

// "LoadingScene": the fill bar "LoadingBar" over the game's title while the
// scene named in GlobalVariables::sSceneToBeLoaded loads.
void buildLoadingScene(engine::Scene& scene);

// "Menu": the title screen over a piece of the game's world, the menu page
// "MenuPage" and the exit popup "ExitPopUp".
void buildMenuScene(engine::Scene& scene);

}  // namespace railhop::content
