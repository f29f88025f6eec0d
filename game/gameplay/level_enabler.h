#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "engine/ui/button.h"
#include "game/core/driving_flags.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace railhop {

class ButtonAnims;

// Switches on the level being played, holds the driving-direction flags the
// train's components share, and routes the buttons whose clicks show an
// advertisement on the way.
class LevelEnabler : public engine::Behaviour, public engine::ButtonClickHandler, public DrivingDirection {
public:
    static inline LevelEnabler* mee = nullptr;
    static inline engine::SharedState<&mee> meeReset;

    // Every level object of the scene, each named "Level" + its number.
    std::vector<engine::GameObject*> levels_all;
    std::string LevelName;
    ButtonAnims* _LevelComplete = nullptr;
    ButtonAnims* _LevelFailed = nullptr;
    ButtonAnims* _Pause = nullptr;
    engine::Transform* _GamePlayUI = nullptr;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void SetDataObjects();
    void OnButtonClick(const std::string& name) override;
};

}  // namespace railhop
