#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class GameObject;
}

namespace railhop {

class MoveUIBase;

// A panel's show and hide animation: CallAllAnims shows every element
// below it, ReverseAll hides them. Showing and hiding the panel's canvas is
// the caller's business.
class ButtonAnims : public engine::Behaviour {
public:
    std::vector<MoveUIBase*> _buttons;
    bool blackScreen = false;
    bool mb_IsOnStart = false;
    engine::GameObject* _blackTexture = nullptr;

    void CallAllAnims();
    void ReverseAll();

    void start() override;

private:
    void Collect();
    std::vector<MoveUIBase*> Remaining();
    void SetBlackScreen(bool on);

    bool collected_ = false;
};

}  // namespace railhop
