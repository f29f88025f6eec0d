// The gate levels of the level selection: a gate opens for a star total or
// for coins, from the popup that comes up on entry once the level before it
// is done, or from the gate's lock on the map.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"
#include "game/frontend/level_selection_camera.h"
#include "game/frontend/level_selection_handler.h"
#include "game/services/button_anims.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using State = e_POPUP_STATE;

// The gate just ahead of `count` open levels, when the next level is one.
std::optional<LevelGate> gateAfter(int count) { return levelGate(count + 1); }

void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

engine::GameObject* objectOf(ButtonAnims* panel) { return panel ? &panel->gameObject() : nullptr; }

}  // namespace

void LevelSelectionHandler::SetLockForImages() {
    engine::PreferenceStore* store = Store();
    int count = store ? store->getInt(G::sTotalUnlockedLevels, 1) : 1;
    const int next = G::iNextLevelToUnlock;
    if (store && count < next && count < G::iTotalLevels) {
        if (!isGateLevel(next)) {
            store->setInt(G::sTotalUnlockedLevels, next);
            count = next;
        } else if (gateAfter(count)) {
            // Only a store whose count stands just before a gate has a gate to offer.
            isShowUnlockUsingStarsPopUp = true;
        }
    }
    SetUnlockedLevelCount(count);
}

void LevelSelectionHandler::ShowUnlockPopUp() {
    CancelPendingPanels();
    setActive(objectOf(_LevelDetailsPopUp), false);
    setActive(objectOf(_LevelPageUI), false);
    setActive(AllLevels_obj, false);
    setActive(objectOf(_UnlockUsingStarsPopUp), true);
    mPopUpState = State::UnlockUsingStarsPopUp;
    _state = State::UnlockUsingStarsPopUp;
    ShowPanel(_UnlockUsingStarsPopUp);
    HidePanel(_LevelPageUI);

    engine::PreferenceStore* store = Store();
    if (!store) return;
    const std::optional<LevelGate> gate = gateAfter(store->getInt(G::sTotalUnlockedLevels, 1));
    if (!gate) return;
    if (_StarReqText) {
        _StarReqText->text =
            fmt::format(" : {}\n : {}", gate->requiredStars, store->getInt(G::sTotalStarsGained, 0));
    }
    if (_CoinReqText) {
        _CoinReqText->text =
            fmt::format(" : {}\n : {}", gate->requiredCoins, store->getInt(G::sTotalCoinsAvaliable, 0));
    }
}

// The gate popup takes over from a page or a details popup still on its
// way in: their steps, coming later, would show them over it and hand the
// input to them.
void LevelSelectionHandler::CancelPendingPanels() {
    const bool zoomed = isInvoking(&LevelSelectionHandler::setLevelDetailsAfterDelay);
    cancelInvoke(&LevelSelectionHandler::ChangeState);
    cancelInvoke(&LevelSelectionHandler::CallAnimAfterDelay);
    cancelInvoke(&LevelSelectionHandler::CallLevelSelectionAfterDelay);
    cancelInvoke(&LevelSelectionHandler::ShowPopUp);
    cancelInvoke(&LevelSelectionHandler::setDataAfterDelay);
    cancelInvoke(&LevelSelectionHandler::setLevelDetailsAfterDelay);
    if (zoomed && _cameraScr) _cameraScr->ChangeCameraToNormalMode();
}

void LevelSelectionHandler::OnUnlockUsingStars() {
    engine::PreferenceStore* store = Store();
    if (!store) return;
    const std::optional<LevelGate> gate = gateAfter(store->getInt(G::sTotalUnlockedLevels, 1));
    // Stars are counted, not spent.
    if (!gate || store->getInt(G::sTotalStarsGained, 0) < gate->requiredStars) return;
    store->setInt(G::sTotalUnlockedLevels, gate->level);
    closeUnlockUsingStarsPopUp();
    G::iNextLevelToUnlock = gate->level;
    SetUnlockedLevelCount(gate->level);
}

void LevelSelectionHandler::OnUnlockUsingCoins() {
    engine::PreferenceStore* store = Store();
    if (!store) return;
    const std::optional<LevelGate> gate = gateAfter(store->getInt(G::sTotalUnlockedLevels, 1));
    if (!gate) return;
    const int balance = store->getInt(G::sTotalCoinsAvaliable, 0);
    if (balance < gate->requiredCoins) {
        closeUnlockUsingStarsPopUp();
        return;
    }
    // The gate opens and its price goes together or not at all.
    engine::PreferenceBatch purchase(*store);
    store->setInt(G::sTotalUnlockedLevels, gate->level);
    store->setInt(G::sTotalCoinsAvaliable, balance - gate->requiredCoins);
    if (!purchase.commit()) return;
    closeUnlockUsingStarsPopUp();
    G::iNextLevelToUnlock = gate->level;
    SetUnlockedLevelCount(gate->level);
    SetCoinAndStarData();
}

void LevelSelectionHandler::closeUnlockUsingStarsPopUp() {
    setActive(objectOf(_LevelDetailsPopUp), true);
    setActive(objectOf(_LevelPageUI), true);
    setActive(objectOf(_UnlockUsingStarsPopUp), true);
    setActive(AllLevels_obj, true);
    mPopUpState = State::None;
    HidePanel(_UnlockUsingStarsPopUp);
    invoke(&LevelSelectionHandler::CallAnimAfterDelay, kPopupDelay);
}

void LevelSelectionHandler::OnLockObjectClick(const std::string& name) {
    engine::PreferenceStore* store = Store();
    const int count = store ? store->getInt(G::sTotalUnlockedLevels, 1) : 1;
    for (const LevelGate& gate : kLevelGates) {
        if (name != fmt::format("Unlock{}", gate.level)) continue;
        if (count == gate.level - 1) {
            ShowUnlockPopUp();
            PlayClick();
        }
        return;
    }
}

}  // namespace railhop
