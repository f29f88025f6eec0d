#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "game/core/enums.h"

namespace railhop {

// What a trigger volume along the track means to the train.
class TriggerPropertiesForTrain : public engine::Behaviour {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    std::int32_t SpeedLimit = 0;
    eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None;
    bool mb_IsFakeDirectionAvalaiable = false;
    eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;

    // The direction the player is asked for at a junction volume.
    eDIRECTION_TO_CHANGE AskedDirection() const {
        return mb_IsFakeDirectionAvalaiable ? mFakeDirection : mDirection;
    }

    // A junction volume's box becomes a sphere trigger of radius 1.5.
    void start() override;
};

}  // namespace railhop
