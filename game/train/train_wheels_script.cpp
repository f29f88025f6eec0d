/*
 * Sets the drag of a rigid body at each physics step. fixedUpdate() gathers the inputs and
 * DragFor() chooses from them and f_DragSpeed alone, reading no globals itself.
 */
#include "game/train/train_wheels_script.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "game/core/global_variables.h"
#include "game/core/driving_session.h"
#include "game/input/native_touch.h"

namespace railhop {

float TrainWheelsScript::DragFor(const DragInputs& in) const {
    if (!in.hasManager) return 0.1f;
    switch (in.state) {
        case eGAME_STATE::InitialDelay:
        case eGAME_STATE::Station:
        case eGAME_STATE::LevelComplete:
        case eGAME_STATE::LevelFailed:
            return 50;
        default:
            break;
    }
    // Releasing the brake drops the drag to zero at once; there is no easing out.
    if (!in.brake) return 0;
    if (in.pressure >= 6) return 10;
    // Closes a share of the gap to 3 at each step: with a share of 0.1, drag goes from 0 to 0.3,
    // then 0.57.
    return in.currentDrag + (3 - in.currentDrag) * engine::math::easeShare(f_DragSpeed, in.deltaTime);
}

void TrainWheelsScript::start() {
    _body = gameObject().getComponent<engine::RigidBody>();
    if (_body) _body->maxAngularVelocity = 50;
}

// Each physics step, which is when the drag acts.
void TrainWheelsScript::fixedUpdate() {
    if (!_body) return;
    _body->drag = DragFor({
        .hasManager = _session != nullptr,
        .state = GlobalVariables::mGameState,
        .brake = _session && _session->mb_IsBreak,
        .pressure = NativeTouch::ForceTouchvalue,
        .currentDrag = _body->drag,
        .deltaTime = time().fixedDeltaTime,
    });
}

}  // namespace railhop
