#pragma once

#include <string>

namespace engine {
class Runtime;
}

// The calls the gameplay session makes on the sound, bridge and advertising
// singletons. Each does nothing when its singleton is not there (the bridge
// makes itself on first use).
namespace railhop {

// SoundController::ChangeSoundState.
void toggleSound();
// The bridge's MoreGames request, with no data, callback, achievement or place.
void requestMoreGames(engine::Runtime& runtime);
// The bridge's SubmitScore request, likewise bare.
void submitScore(engine::Runtime& runtime);
// GameConfigs::ShowAd with the placement.
void showAd(const std::string& placement);

}  // namespace railhop
