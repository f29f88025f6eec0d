#pragma once

// Every enumeration that crosses components, each written once as a list of
// its values with their numbers; RAILHOP_ENUM makes the enumeration and the
// table of names that scripts and logs read and write them by. Code stores
// and compares the numbers, so each value is pinned explicitly.

#include <cstdint>

#include "game/core/enum_names.h"

#define RAILHOP_ENUM_VALUE(name, number) name = number,
#define RAILHOP_ENUM_ENTRY(name, number) {name, #name},
#define RAILHOP_ENUM(Type, VALUES)                                                 \
    enum class Type : std::int32_t { VALUES(RAILHOP_ENUM_VALUE) };                 \
    template <>                                                                    \
    struct EnumNames<Type> {                                                       \
        using enum Type;                                                           \
        static constexpr EnumEntry<Type> entries[] = {VALUES(RAILHOP_ENUM_ENTRY)}; \
    };

namespace railhop {

#define RAILHOP_VALUES_eGAME_STATE(X) \
    X(InitialDelay, 0) X(GamePlay, 1) X(LevelComplete, 2) X(LevelFailed, 3) X(Pause, 4) X(Station, 5) \
    X(Crash, 6) X(Instruction, 7) X(ExitPopUp, 8) X(Share, 9) X(Rate, 10) X(None, 11)
RAILHOP_ENUM(eGAME_STATE, RAILHOP_VALUES_eGAME_STATE)

#define RAILHOP_VALUES_eCURRENT_SCENE(X) \
    X(Menu, 0) X(TrainSelection, 1) X(LevelSelection, 2) X(GamePlay, 3)
RAILHOP_ENUM(eCURRENT_SCENE, RAILHOP_VALUES_eCURRENT_SCENE)

#define RAILHOP_VALUES_eMENU_STATE(X) \
    X(Menu, 0) X(Settings, 1) X(TrainSelection, 4) X(LevelSelection, 5) X(InititalAniamtion, 6) \
    X(ExitPopUp, 7) X(Share, 8) X(Rate, 9) X(Sharepop, 12)
RAILHOP_ENUM(eMENU_STATE, RAILHOP_VALUES_eMENU_STATE)

// The gameplay follow camera.
#define RAILHOP_VALUES_e_CAMERA_MODE(X) \
    X(InitialView, 0) X(FreeHandView, 1) X(DriverView, 2) X(StationView, 3) X(CrashView, 4) \
    X(LevelCompleteView, 5) X(BridgeView_1, 6) X(TrainFullView, 7) X(FrontView, 8) X(BridgeView_2, 9)
RAILHOP_ENUM(e_CAMERA_MODE, RAILHOP_VALUES_e_CAMERA_MODE)

// The touch orbit camera.
#define RAILHOP_VALUES_CAMERA_MODE(X) \
    X(FreeHand, 0) X(DriverView, 1) X(StationView, 2) X(InitialView, 3) X(CrashView, 4) \
    X(LevelCompleteView, 5)
RAILHOP_ENUM(CAMERA_MODE, RAILHOP_VALUES_CAMERA_MODE)

// The kind of a track trigger volume.
#define RAILHOP_VALUES_eTRIGGER_STATE(X) \
    X(None, 0) X(SpeedLimiter, 1) X(Horn, 2) X(HornGateClose, 3) X(DirectionChangeEnable, 4) \
    X(StationStop, 5) X(DirectionChangeDisable, 6) X(AITrainStart, 7) X(AICarStart, 8) \
    X(TrainSignalAlert, 9) X(TrainSignalAlertExit, 10) X(LeftTrainStationTrigger, 11) \
    X(RightTrainStationTrigger, 12) X(StaticCameraEntry, 13) X(StaticCameraExit, 14)
RAILHOP_ENUM(eTRIGGER_STATE, RAILHOP_VALUES_eTRIGGER_STATE)

// The side of a junction.
#define RAILHOP_VALUES_eDIRECTION_TO_CHANGE(X) \
    X(None, 0) X(Left, 1) X(Right, 2)
RAILHOP_ENUM(eDIRECTION_TO_CHANGE, RAILHOP_VALUES_eDIRECTION_TO_CHANGE)

#define RAILHOP_VALUES_e_TRAIN_SIGNAL(X) \
    X(Red, 0) X(Green, 1) X(Yellow, 2)
RAILHOP_ENUM(e_TRAIN_SIGNAL, RAILHOP_VALUES_e_TRAIN_SIGNAL)

// Spelt as scenario scripts and the other enumerations know them (Accelration, Break).
#define RAILHOP_VALUES_e_INSTRUCTION_STATE(X) \
    X(NoInstruction, 0) X(Accelration, 1) X(Break, 2) X(CameraButton, 3) X(CameraFreeHandMode, 4) \
    X(CameraDriverMode, 5) X(Horn, 6) X(ChangeDirection_Left, 7) X(ChangeDirection_Right, 8) X(Speed, 9) \
    X(XpPoints, 10) X(TimeForLevels, 11) X(SpeedLimit, 12) X(ChangeDirection, 13) X(Signals, 14) \
    X(Reverse, 15)
RAILHOP_ENUM(e_INSTRUCTION_STATE, RAILHOP_VALUES_e_INSTRUCTION_STATE)

// The kind of a tutorial trigger volume.
#define RAILHOP_VALUES_e_INSTRUCTION_TRIGGER(X) \
    X(SpeedTrigger, 0) X(ChangeDirectionLeft_Trigger, 1) X(ChangeDirectionRight_Trigger, 2) \
    X(HornTrigger, 3) X(StationStopTrigger, 4) X(AITrainSignalTrigger, 5) X(NoTrigger, 6)
RAILHOP_ENUM(e_INSTRUCTION_TRIGGER, RAILHOP_VALUES_e_INSTRUCTION_TRIGGER)

#define RAILHOP_VALUES_e_TRAINSELECTIONPAGE_sSTATE(X) \
    X(Animating, 0) X(ButtonEnabled, 1)
RAILHOP_ENUM(e_TRAINSELECTIONPAGE_sSTATE, RAILHOP_VALUES_e_TRAINSELECTIONPAGE_sSTATE)

// The level-selection panels.
#define RAILHOP_VALUES_e_POPUP_STATE(X) \
    X(Levels, 0) X(LevelDetails, 1) X(UnlockUsingStarsPopUp, 2) X(None, 3)
RAILHOP_ENUM(e_POPUP_STATE, RAILHOP_VALUES_e_POPUP_STATE)

// A request to the platform-services bridge.
#define RAILHOP_VALUES_eBUTTON_CALL_STATE(X) \
    X(None, 0) X(SignIn, 1) X(SignOut, 2) X(MoreGames, 7) X(ShareIt, 8) X(ShowLeaderboard, 9) \
    X(ShowAchievement, 10) X(SubmitScore, 11) X(SubmitAchievement, 12) X(Rateit, 13) \
    X(ShowFullScreenAds, 14) X(ShowPopUpAds, 15) X(Exit, 16)
RAILHOP_ENUM(eBUTTON_CALL_STATE, RAILHOP_VALUES_eBUTTON_CALL_STATE)

// Where an advertisement is requested from.
#define RAILHOP_VALUES_eADS_STATE(X) \
    X(None, 0) X(Menu, 1) X(GamePlay, 2) X(LevelComplete, 3) X(LevelFailed, 4) X(Instruction, 5)
RAILHOP_ENUM(eADS_STATE, RAILHOP_VALUES_eADS_STATE)

// An achievement slot of the bridge's table of 30 identifiers.
#define RAILHOP_VALUES_eACHIEVEMENTS_STATE(X) \
    X(None, 0) X(Achievement1, 1) X(Achievement2, 2) X(Achievement3, 3) X(Achievement4, 4) \
    X(Achievement5, 5) X(Achievement6, 6) X(Achievement7, 7) X(Achievement8, 8) X(Achievement9, 9) \
    X(Achievement10, 10) X(Achievement11, 11) X(Achievement12, 12) X(Achievement13, 13) X(Achievement14, 14) \
    X(Achievement15, 15) X(Achievement16, 16) X(Achievement17, 17) X(Achievement18, 18) X(Achievement19, 19) \
    X(Achievement20, 20) X(Achievement21, 21) X(Achievement22, 22) X(Achievement23, 23) X(Achievement24, 24) \
    X(Achievement25, 25) X(Achievement26, 26) X(Achievement27, 27) X(Achievement28, 28) X(Achievement29, 29) \
    X(Achievement30, 30)
RAILHOP_ENUM(eACHIEVEMENTS_STATE, RAILHOP_VALUES_eACHIEVEMENTS_STATE)

// The condition checked for an achievement.
#define RAILHOP_VALUES_eACHIEVEMENTSTAG(X) \
    X(Unlock_Level_6, 0) X(Unlock_Level_11, 1) X(Unlock_Level_16, 2) X(Unlock_Level_21, 3) \
    X(Unlock_Level_26, 4) X(Unlock_Level_31, 5) X(Unlock_AllTrains, 6) \
    X(Complete_All_Levels_With_3_Stars, 7) X(Collect_50_Stars, 8) X(Collect_100_Stars, 9)
RAILHOP_ENUM(eACHIEVEMENTSTAG, RAILHOP_VALUES_eACHIEVEMENTSTAG)

}  // namespace railhop
