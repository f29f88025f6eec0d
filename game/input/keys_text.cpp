/*
 * Compares the bindings' revision with the one last written and rebuilds the text only when they
 * differ.
 */
#include "game/input/keys_text.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/ui_text.h"

namespace railhop {

void KeysText::update() {
    const auto* bindings = runtime().system<engine::ControlBindings>();
    auto* text = gameObject().getComponent<engine::UiText>();
    if (!bindings || !text || bindings->revision() == shown_) return;
    shown_ = bindings->revision();
    const std::vector<std::string> lines = bindings->describe(false);
    text->text.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // With perLine 3 and five entries, the break follows index 2 and nothing follows index 4.
        // perLine is a divisor, so it must not be 0.
        text->text += lines[i] + (last ? "" : static_cast<int>(i % perLine) == perLine - 1 ? "\n" : "     ");
    }
}

}  // namespace railhop
