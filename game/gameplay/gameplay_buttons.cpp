/*
 * Decides what a click on a gameplay button does, using one table of rows chosen by name, game
 * state and tutorial step. bindGameplayButtons walks an object tree and connects the buttons whose
 * names are in the table to the manager or the level enabler. When a click is routed, the name is
 * looked up afresh against the current state, and the first fitting row supplies the
 * advertisement, the click sound and the action. A click with no fitting row does nothing.
 */
#include "game/gameplay/gameplay_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_enabler.h"
#include "game/gameplay/service_calls.h"
#include "game/settings/settings_page.h"
#include "game/train/sound_controller.h"

namespace railhop {
namespace {

using S = eGAME_STATE;
using Ins = e_INSTRUCTION_STATE;
using R = GameplayRouter;
using T = TutorialRule;

constexpr std::uint32_t kEnded = statesOf({S::LevelComplete, S::LevelFailed});

void moreGames(GamePlayManager& m) { requestMoreGames(m.runtime()); }
void retry(GamePlayManager& m) { m.OnRetryClick(); }
void restartFromStation(GamePlayManager& m) { m.OnRestartFromStationClick(); }
void home(GamePlayManager& m) { m.OnHomeClick(); }
void resumeFromInstruction(GamePlayManager& m) { m.ResumeFromInstruction(); }
// Over the pause panel, which is there again when the page closes.
void openSettings(GamePlayManager&) {
    if (SettingsPage* page = SettingsPage::Instance) page->open();
}

// Names may repeat when the button acts differently by state: Retry has one row for the pause
// panel and one for the end panels, with different advertisement placements. Rows of one name have
// no state in common, so their order does not matter; if states overlapped, the first row allowed
// would win.
const GameplayButton kButtons[] = {
    // Driving and the tutorial, on the head-up display.
    {.name = "CameraButton", .states = statesOf({S::GamePlay}), .tutorial = T::FreeOrOwnStep,
     .ownStep = Ins::CameraButton, .action = [](GamePlayManager& m) { m.OnCameraButtonPressed(); }},
    {.name = "Horn", .states = statesOf({S::GamePlay}), .tutorial = T::FreeOrOwnStep, .ownStep = Ins::Horn,
     .clickSound = false, .action = [](GamePlayManager& m) { m.OnHornClick(); }},
    {.name = "Light", .states = statesOf({S::GamePlay}), .tutorial = T::Free,
     .action = [](GamePlayManager& m) { m.OnLightClick(); }},
    {.name = "InsOkButton", .states = statesOf({S::GamePlay}), .action = [](GamePlayManager& m) { m.OnTutorialOk(); }},
    {.name = "InsOkButton", .states = statesOf({S::Instruction}), .action = resumeFromInstruction},
    {.name = "Halt", .states = statesOf({S::Instruction}), .action = resumeFromInstruction},
    // The buttons that open and leave the panels.
    {.name = "PauseButton", .states = statesOf({S::GamePlay}), .tutorial = T::Free, .adPlacement = "pause",
     .router = R::LevelEnabler, .action = [](GamePlayManager& m) { m.OnPauseClick(); }},
    {.name = "Sound", .states = statesOf({S::GamePlay, S::Pause}), .router = R::LevelEnabler,
     .action = [](GamePlayManager&) { toggleSound(); }},
    {.name = "Resume", .states = statesOf({S::Pause}), .router = R::LevelEnabler,
     .action = [](GamePlayManager& m) { m.ClosePausePopUp(); }},
    {.name = "Retry", .states = statesOf({S::Pause}), .adPlacement = "pause", .router = R::LevelEnabler, .action = retry},
    // No advertisement: a card would still be up as the level comes back and take the taps played again.
    {.name = "RestartFromStation", .states = statesOf({S::Pause, S::LevelFailed}), .router = R::LevelEnabler,
     .action = restartFromStation},
    {.name = "Home", .states = statesOf({S::Pause}), .adPlacement = "pause", .router = R::LevelEnabler, .action = home},
    {.name = "NextLevel", .states = statesOf({S::LevelComplete}), .adPlacement = "levelcomplete",
     .router = R::LevelEnabler, .action = [](GamePlayManager& m) { m.OnNextLevelClick(); }},
    {.name = "Retry", .states = kEnded, .adPlacement = "levelcomplete", .router = R::LevelEnabler, .action = retry},
    {.name = "Home", .states = kEnded, .adPlacement = "levelcomplete", .router = R::LevelEnabler, .action = home},
    {.name = "MoreGames", .states = kEnded | statesOf({S::Pause}), .router = R::LevelEnabler, .action = moreGames},
    {.name = "Settings", .states = statesOf({S::Pause}), .router = R::LevelEnabler, .action = openSettings},
};

// IsInstructionAvlaiable is set while an instruction is showing. During the Horn step, for
// example, the horn works because the step is its own, while the camera button and the light are
// refused.
bool tutorialAllows(const GameplayButton& b, const GamePlayManager& m) {
    switch (b.tutorial) {
        case T::Any: return true;
        case T::Free: return !m.IsInstructionAvlaiable;
        case T::FreeOrOwnStep: return !m.IsInstructionAvlaiable || GlobalVariables::mInsState == b.ownStep;
    }
    // Reached only by a value that has no case above; such a button is refused.
    return false;
}

const GameplayButton* rowFor(std::string_view name, const GamePlayManager& m) {
    // Turns the state into one bit to test against the row's mask: a state with value 3 gives 8.
    // State values must stay below 32, as a longer shift of a 32-bit number is undefined.
    const std::uint32_t state = 1u << static_cast<std::uint32_t>(GlobalVariables::mGameState);
    for (const GameplayButton& b : kButtons) {
        if (b.name == name && (b.states & state) && tutorialAllows(b, m)) return &b;
    }
    return nullptr;
}

// Ignores state and tutorial, because binding happens before it is known when the button will be
// pressed. It returns the first row of that name, so rows sharing a name must also share a router.
const GameplayButton* anyRowFor(std::string_view name) {
    for (const GameplayButton& b : kButtons) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

// Goes down the whole tree from the given transform, that one included. A button whose name is not
// in the table is left unbound, but its children are still visited.
void bindTree(engine::Transform& t, GamePlayManager& manager, LevelEnabler& enabler) {
    engine::GameObject& o = t.gameObject();
    if (auto* button = o.getComponent<engine::Button>()) {
        if (const GameplayButton* row = anyRowFor(o.name())) {
            if (row->router == R::Manager) {
                engine::bindClick(*button, manager);
            } else {
                engine::bindClick(*button, enabler);
            }
        }
    }
    for (engine::Transform* child : t.children()) bindTree(*child, manager, enabler);
}

}  // namespace

std::span<const GameplayButton> gameplayButtons() { return kButtons; }

// The row is settled before anything else happens, so a refused press brings no advertisement and
// no sound. The action comes last because it may change the state or load another scene; the row
// stays valid, as it lies in the static table.
void routeGameplayButton(GamePlayManager& manager, std::string_view name) {
    const GameplayButton* row = rowFor(name, manager);
    if (!row) return;
    if (!row->adPlacement.empty()) showAd(std::string(row->adPlacement));
    if (row->clickSound) playClickSound();
    row->action(manager);
}

void bindGameplayButtons(engine::Transform& root, GamePlayManager& manager, LevelEnabler& enabler) {
    bindTree(root, manager, enabler);
}

}  // namespace railhop
