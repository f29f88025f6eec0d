/*
 * Keeps the list of enabled Focusables, which each one joins in onEnable() and leaves in
 * onDisable(); FocusNavigator draws its candidates from it.
 */
#include "engine/focus/focusable.h"

#include <algorithm>

#include "engine/core/shared_state.h"

namespace engine {
namespace {

std::vector<Focusable*>& live() {
    static std::vector<Focusable*> list;
    return list;
}

// Exists for its initialiser, which registers the emptying of the list with resetSharedState()
// during static initialisation.
const bool kForgottenOnReset = [] {
    addSharedStateReset([] { live().clear(); });
    return true;
}();

}  // namespace

const std::vector<Focusable*>& Focusable::enabled() { return live(); }

void Focusable::onEnable() { live().push_back(this); }

void Focusable::onDisable() { std::erase(live(), this); }

}  // namespace engine
