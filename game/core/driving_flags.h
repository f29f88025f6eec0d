#pragma once

#include <cstdint>

#include "engine/core/shared_state.h"

namespace railhop {

// Flags of the gameplay scene that the train and the level share. They are
// static; the classes that own them inherit them, so the game reads them
// under those names (LevelEnabler::TrainDirection, GamePlayManager::goingSlow).

// The direction of travel, set by the reverse button.
struct DrivingDirection {
    // 1 forward, -1 reverse.
    static inline std::int32_t TrainDirection = 1;
    static inline engine::SharedState<&TrainDirection> TrainDirectionReset;
    // The train has come to rest while in reverse.
    static inline bool ReverseDone = false;
    static inline engine::SharedState<&ReverseDone> ReverseDoneReset;
    // The brake button is held.
    static inline bool inbreak = false;
    static inline engine::SharedState<&inbreak> inbreakReset;
};

// The engine sound last started. They outlive the scene.
struct RunningSound {
    static inline bool goingSlow = false;
    static inline engine::SharedState<&goingSlow> goingSlowReset;
    static inline bool goingSpeed = false;
    static inline engine::SharedState<&goingSpeed> goingSpeedReset;
    static inline bool crowdSnd = false;
    static inline engine::SharedState<&crowdSnd> crowdSndReset;
};

}  // namespace railhop
