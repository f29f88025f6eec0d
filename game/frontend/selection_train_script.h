#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Transform;
}

namespace railhop {

// One train of the train selection: the seat the camera flies to, the
// point it looks at, and the train's angle on the turntable.
class SelectionTrainScript : public engine::Behaviour {
public:
    engine::Transform* TrainFrontViewCameraPos = nullptr;
    engine::Transform* TrainEngineTarget = nullptr;
    engine::Vec3 _startPos{0};  // the seat's own place, before any nudge
    float mf_AngleForTrain = 0;

    // The seat back where it was made.
    void ResetToOriginalPos();
    void setParent(engine::Transform* _parent);

    void awake() override;
};

}  // namespace railhop
