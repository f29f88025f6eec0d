#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "game/core/enums.h"

namespace engine {
class Runtime;
}

namespace railhop {

// Turns saved progress into achievement submissions through the bridge.
// Nothing remembers what was sent: every check whose condition holds
// submits again.
class AchievementsHandler : public engine::Behaviour {
public:
    static inline AchievementsHandler* mInstance = nullptr;
    static inline engine::SharedState<&mInstance> mInstanceReset;

    ~AchievementsHandler() override;

    // Made on first use on its own object "AchievementsHandler", kept across
    // scene loads.
    static AchievementsHandler* Instance(engine::Runtime& runtime);

    void CheckForAchievements(eACHIEVEMENTSTAG _tag);
};

}  // namespace railhop
