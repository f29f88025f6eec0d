#pragma once

#include <optional>
#include <vector>

#include "game/core/driving_session.h"
#include "game/core/global_variables.h"

namespace railhop::testing {

// A level being played, for the train and the cameras on their own: the
// controls are plain fields a test sets, and what the components report is
// written down.
struct RecordingSession : DrivingSession {
    std::vector<int> speedLimits;
    int stationStops = 0;
    std::vector<bool> hornZones;  // entered (true) and left (false), in order
    std::vector<eDIRECTION_TO_CHANGE> junctionsAsked;
    int signalsBroken = 0;
    std::vector<engine::Transform*> staticCameraEntries;
    int staticCameraExits = 0;
    std::vector<e_INSTRUCTION_STATE> instructionsReached;
    std::vector<e_INSTRUCTION_STATE> instructionsShown;
    int crashes = 0;
    int hornClicks = 0;
    bool clockRunning = true;
    int tourLastShots = 0;
    int toursEnded = 0;

    // Nothing reported yet.
    bool heardNothing() const {
        return speedLimits.empty() && stationStops == 0 && hornZones.empty() && junctionsAsked.empty() &&
               signalsBroken == 0 && staticCameraEntries.empty() && staticCameraExits == 0 &&
               instructionsReached.empty() && crashes == 0 && hornClicks == 0;
    }

    void SetSpeedLimit(int limit) override { speedLimits.push_back(limit); }
    void OnStationStop() override { ++stationStops; }
    void OnResetHornBool(bool isEnable) override { hornZones.push_back(isEnable); }
    void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE direction) override { junctionsAsked.push_back(direction); }
    void OnSignalBroke() override { ++signalsBroken; }
    void OnStaticCameraEntry(engine::Transform* staticCamera) override { staticCameraEntries.push_back(staticCamera); }
    void OnStaticCameraExit() override { ++staticCameraExits; }
    void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE state) override { instructionsReached.push_back(state); }
    void OnTrainCrashed() override { ++crashes; }
    void OnHornClick() override { ++hornClicks; }
    void ChangeInstructionState(e_INSTRUCTION_STATE state) override {
        instructionsShown.push_back(state);
        IsInstructionAvlaiable = state != e_INSTRUCTION_STATE::NoInstruction;
    }
    bool IsLevelClockRunning() const override { return clockRunning; }
    void OnOpeningTourLastShot() override { ++tourLastShots; }
    // As the level does: play starts.
    void StartGamePlayAfterInitialCameraPos() override {
        ++toursEnded;
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    }
};

}  // namespace railhop::testing
