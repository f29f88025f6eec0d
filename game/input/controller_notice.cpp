#include "game/input/controller_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/screen_text.h"

namespace railhop {

void ControllerNotice::awake() { text_ = gameObject().getComponent<engine::ScreenText>(); }

void ControllerNotice::say(const std::string& text, float seconds) {
    // Said before the first frame too: what went wrong at start.
    if (!text_) text_ = gameObject().getComponent<engine::ScreenText>();
    if (!text_) return;
    text_->text = text;
    shownFor_ = seconds;
}

void ControllerNotice::update() {
    const auto* input = runtime().system<engine::Input>();
    if (!text_ || !input) return;
    for (const engine::Input::ControllerChange& change : input->controllerChanges()) {
        say((change.connected ? "Controller connected: " : "Controller disconnected: ") + change.name, kShownSeconds);
    }
    if (shownFor_ <= 0) return;
    // On the real clock: a paused game still hears of its controllers.
    shownFor_ -= runtime().time().unscaledDeltaTime;
    if (shownFor_ <= 0) text_->text.clear();
}

}  // namespace railhop
