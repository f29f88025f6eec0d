#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/core/enums.h"

namespace engine {
class Transform;
}

namespace railhop {

class GamePlayManager;
class LevelEnabler;

// The two routers of the gameplay scene: the level enabler takes the panel
// buttons, which show an advertisement on the way, the manager the driving
// and tutorial buttons.
enum class GameplayRouter { Manager, LevelEnabler };

// When the tutorial lets a button act.
enum class TutorialRule {
    Any,            // whatever the tutorial shows
    Free,           // only while no instruction is shown
    FreeOrOwnStep,  // while none is shown, or while it teaches this button
};

// What a click does in the gameplay scene: one row per button and the game
// states it acts in. A click that matches no row does nothing.
struct GameplayButton {
    std::string_view name;
    std::uint32_t states = 0;  // statesOf(...): a bit per eGAME_STATE
    TutorialRule tutorial = TutorialRule::Any;
    e_INSTRUCTION_STATE ownStep = e_INSTRUCTION_STATE::NoInstruction;
    std::string_view adPlacement = {};  // empty: none
    bool clickSound = true;
    GameplayRouter router = GameplayRouter::Manager;
    void (*action)(GamePlayManager&) = nullptr;
};

constexpr std::uint32_t statesOf(std::initializer_list<eGAME_STATE> states) {
    std::uint32_t bits = 0;
    for (eGAME_STATE s : states) bits |= 1u << static_cast<std::uint32_t>(s);
    return bits;
}

std::span<const GameplayButton> gameplayButtons();

// The row of the table for this click in the present state and tutorial
// step, and its advertisement, sound and action. Both routers' OnButtonClick
// come here.
void routeGameplayButton(GamePlayManager& manager, std::string_view name);

// Binds every button under `root` (inactive ones included) to the router
// the table names for it, so that each click acts once. Buttons the table
// does not name are left alone.
void bindGameplayButtons(engine::Transform& root, GamePlayManager& manager, LevelEnabler& enabler);

}  // namespace railhop
