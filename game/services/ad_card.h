#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace railhop {

// The full-screen advertisement card. A tap anywhere on it closes it.
class AdCard : public engine::Component, public engine::PointerClickHandler {
public:
    std::function<void()> onTap;

    void onPointerClick(engine::PointerEvent&) override {
        if (onTap) onTap();
    }

    struct Texts {
        std::string heading;
        std::string tip;
        std::string hint;
    };
    // Builds the card on a root canvas "AdCanvas" kept across scene loads;
    // the tappable surface is "AdCard", its texts "AdCardHeading",
    // "AdCardTip" and "AdCardHint". Returns the root.
    static engine::GameObject& build(engine::Runtime& runtime, int sortOrder, const Texts& texts,
                                     std::function<void()> onTap);
};

}  // namespace railhop
