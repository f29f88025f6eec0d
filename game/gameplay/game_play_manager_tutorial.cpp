// The tutorial side of the gameplay manager: the current instruction and the
// steps from one to the next.

#include "engine/core/runtime.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/instruction_handler.h"
#include "game/gameplay/service_calls.h"

namespace railhop {
namespace {

using G = GlobalVariables;
using Ins = e_INSTRUCTION_STATE;

constexpr float kTriggerHaltDelay = 0.2f;
// The view before free-hand, so that the camera step returns to it.
constexpr int kViewBeforeFreeHand = 3;

}  // namespace

std::optional<e_INSTRUCTION_STATE> nextInstructionOnOk(e_INSTRUCTION_STATE current) {
    switch (current) {
        case Ins::TimeForLevels: return Ins::SpeedLimit;
        case Ins::SpeedLimit: return Ins::Speed;
        case Ins::Speed: return Ins::XpPoints;
        case Ins::XpPoints: return Ins::Accelration;
        default: return std::nullopt;
    }
}

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE state) {
    G::mInsState = state;
    if (InstructionHandler* handler = InstructionHandler::Instance) handler->ChangeInstructionState();
    IsInstructionAvlaiable = state != Ins::NoInstruction;
}

void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) {
    // Halting on it now would leave the pause panel up with no button that
    // works: the instruction waits until the panel closes.
    if (pauseOpen_) {
        instructionAfterPause_ = state;
        return;
    }
    triggeredInstruction_ = state;
    if (state == Ins::ChangeDirection_Left || state == Ins::ChangeDirection_Right) {
        G::mInsSubState = state;
        state = Ins::ChangeDirection;
    }
    ChangeInstructionState(state);
    ScheduleHalt(eGAME_STATE::Instruction, kTriggerHaltDelay);
}

void GamePlayManager::OnCameraButtonPressed() {
    if (IsInstructionAvlaiable && G::mInsState == Ins::CameraButton) {
        if (G::mInsSubState == Ins::CameraFreeHandMode) {
            G::mInsSubState = Ins::CameraDriverMode;
            ChangeInstructionState(Ins::CameraButton);
        } else {
            iCameraCurrentView = kViewBeforeFreeHand;
            G::mInsSubState = Ins::CameraFreeHandMode;
            ChangeInstructionState(Ins::TimeForLevels);
        }
    }
    OnChangeCameraButtonClick();
}

void GamePlayManager::OnTutorialOk() {
    if (auto next = nextInstructionOnOk(G::mInsState)) {
        ChangeInstructionState(*next);
    } else if (G::mInsState == Ins::Reverse) {
        ChangeInstructionState(Ins::NoInstruction);
        if (GameTimerHandler* timer = GameTimerHandler::Instance) timer->isStartUpdate = true;
    }
}

}  // namespace railhop
