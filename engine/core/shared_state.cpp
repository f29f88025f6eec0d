#include "engine/core/shared_state.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> all;
    return all;
}

}  // namespace

void addSharedStateReset(void (*reset)()) { resets().push_back(reset); }

void resetSharedState() {
    for (void (*reset)() : resets()) reset();
}

}  // namespace engine
