#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"

namespace engine {
class Animator;
}

namespace railhop {

// A scene character with five states; one is kept, by priority walk, run,
// sit, drive, idle.
class CharacterAnimator : public engine::Behaviour {
public:
    bool walk = false;
    bool idle = false;
    bool run = false;
    bool sit = false;
    bool drive = false;
    bool changeState = false;
    engine::Animator* _self = nullptr;
    static inline CharacterAnimator* _characterAnim = nullptr;
    static inline engine::SharedState<&_characterAnim> _characterAnimReset;

    void ChangeState();

    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
};

}  // namespace railhop
