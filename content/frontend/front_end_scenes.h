#pragma once

namespace engine {
class Scene;
}

namespace railhop::content {

// The pages between launch and a level, each a scene of its own.

// "LoadingScene": the fill bar "LoadingBar" over the game's title while the
// scene named in GlobalVariables::sSceneToBeLoaded loads.
void buildLoadingScene(engine::Scene& scene);

// "LevelSelection": the map of the 50 levels "Level1".."Level50" with the
// gates' locks "Unlock6".."Unlock46", the page "LevelPageUI" and the popups
// "LevelDetailsPopUp" and "UnlockUsingStarsPopUp".
void buildLevelSelectionScene(engine::Scene& scene);

}  // namespace railhop::content
