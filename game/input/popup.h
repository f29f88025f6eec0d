#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "engine/ui/ui_event.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UiText;
}  // namespace engine

namespace railhop {

// The settings button's popup: a preview that grows with the press, and the
// open popup once the press is complete.
class Popup : public engine::Behaviour {
public:
    engine::GameObject* PreviewBg = nullptr;
    engine::GameObject* OpenBg = nullptr;
    engine::UiText* description = nullptr;
    engine::CanvasGroup* cg = nullptr;  // the popup's own, taken at creation
    bool push = false;
    static inline bool pop = false;
    static inline engine::SharedState<&pop> popReset;
    float offset = 0;
    std::string placeholder = "Button #{0} \nPopup Content";
    // Called when the popup opens; the menu scene binds it to
    // MenuPageHandler::OnSettingsClick.
    engine::UiEvent<> onOpened;

    void Hide();
    void Reset(int button);
    void Click();
    bool IsPop() const { return pop; }
    void SetForce(float force, float maxForce);

    void awake() override;
};

}  // namespace railhop
