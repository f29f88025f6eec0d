#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "game/core/enums.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace railhop {

// A signal beside the track: drops to red as the train approaches, stays red
// for mf_TargetTime seconds, then clears and opens its exit volume.
class TrainSignalController : public engine::Behaviour {
public:
    engine::GameObject* mg_signalIndicator = nullptr;
    e_TRAIN_SIGNAL mCurrentSignal = e_TRAIN_SIGNAL::Red;
    float mf_Timer = 0;
    float mf_TargetTime = 100;
    bool mb_IsEnableUpdate = false;
    std::array<engine::GameObject*, 2> SignalEffect{};  // [0] red, [1] green
    float f_AngelRed = 0;
    float f_AngleGreen = 90;
    float f_AngleYellow = 45;
    engine::Collider* _trainAlertExitCollider = nullptr;

    void SetSignaltoRed();
    void UpdateNewSignal();
    void disableEffect();

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void SetEffect(int index, bool active);
};

}  // namespace railhop
