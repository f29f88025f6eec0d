/*
 * Keeps two lists of plain functions, one that resets shared values and one that saves them, and
 * runs each in order of registration. A snapshot collects the closures that the savers add and can
 * be restored more than once.
 */
#include "engine/core/shared_state.h"

#include <vector>

namespace engine {
namespace {

// Built on first call, so a static object in another source file can register during start-up in
// whatever order the files are initialised.
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> all;
    return all;
}

std::vector<void (*)(SharedStateSnapshot&)>& saves() {
    static std::vector<void (*)(SharedStateSnapshot&)> all;
    return all;
}

}  // namespace

void addSharedStateReset(void (*reset)()) { resets().push_back(reset); }

void resetSharedState() {
    for (void (*reset)() : resets()) reset();
}

void addSharedStateSave(void (*save)(SharedStateSnapshot&)) { saves().push_back(save); }

SharedStateSnapshot SharedStateSnapshot::take() {
    SharedStateSnapshot snapshot;
    for (void (*save)(SharedStateSnapshot&) : saves()) save(snapshot);
    return snapshot;
}

void SharedStateSnapshot::restore() const {
    for (const std::function<void()>& putBack : putBack_) putBack();
}

}  // namespace engine
