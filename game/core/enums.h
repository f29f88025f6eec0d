#pragma once

// Every enumeration that crosses components. Code stores and compares the
// numbers, so each value is pinned explicitly.

#include <cstdint>

#include "game/core/enum_names.h"

namespace railhop {

enum class eGAME_STATE : std::int32_t {
    InitialDelay = 0,
    GamePlay = 1,
    LevelComplete = 2,
    LevelFailed = 3,
    Pause = 4,
    Station = 5,
    Crash = 6,
    Instruction = 7,
    ExitPopUp = 8,
    Share = 9,
    Rate = 10,
    None = 11,
};

template <>
struct EnumNames<eGAME_STATE> {
    using enum eGAME_STATE;
    static constexpr EnumEntry<eGAME_STATE> entries[] = {
        {InitialDelay, "InitialDelay"},
        {GamePlay, "GamePlay"},
        {LevelComplete, "LevelComplete"},
        {LevelFailed, "LevelFailed"},
        {Pause, "Pause"},
        {Station, "Station"},
        {Crash, "Crash"},
        {Instruction, "Instruction"},
        {ExitPopUp, "ExitPopUp"},
        {Share, "Share"},
        {Rate, "Rate"},
        {None, "None"},
    };
};

enum class eCURRENT_SCENE : std::int32_t {
    Menu = 0,
    TrainSelection = 1,
    LevelSelection = 2,
    GamePlay = 3,
};

template <>
struct EnumNames<eCURRENT_SCENE> {
    using enum eCURRENT_SCENE;
    static constexpr EnumEntry<eCURRENT_SCENE> entries[] = {
        {Menu, "Menu"},
        {TrainSelection, "TrainSelection"},
        {LevelSelection, "LevelSelection"},
        {GamePlay, "GamePlay"},
    };
};

enum class eMENU_STATE : std::int32_t {
    Menu = 0,
    Settings = 1,
    TrainSelection = 4,
    LevelSelection = 5,
    InititalAniamtion = 6,
    ExitPopUp = 7,
    Share = 8,
    Rate = 9,
    Sharepop = 12,
};

template <>
struct EnumNames<eMENU_STATE> {
    using enum eMENU_STATE;
    static constexpr EnumEntry<eMENU_STATE> entries[] = {
        {Menu, "Menu"},
        {Settings, "Settings"},
        {TrainSelection, "TrainSelection"},
        {LevelSelection, "LevelSelection"},
        {InititalAniamtion, "InititalAniamtion"},
        {ExitPopUp, "ExitPopUp"},
        {Share, "Share"},
        {Rate, "Rate"},
        {Sharepop, "Sharepop"},
    };
};

// The gameplay follow camera.
enum class e_CAMERA_MODE : std::int32_t {
    InitialView = 0,
    FreeHandView = 1,
    DriverView = 2,
    StationView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
    BridgeView_1 = 6,
    TrainFullView = 7,
    FrontView = 8,
    BridgeView_2 = 9,
};

template <>
struct EnumNames<e_CAMERA_MODE> {
    using enum e_CAMERA_MODE;
    static constexpr EnumEntry<e_CAMERA_MODE> entries[] = {
        {InitialView, "InitialView"},   {FreeHandView, "FreeHandView"},   {DriverView, "DriverView"},
        {StationView, "StationView"},   {CrashView, "CrashView"},         {LevelCompleteView, "LevelCompleteView"},
        {BridgeView_1, "BridgeView_1"}, {TrainFullView, "TrainFullView"}, {FrontView, "FrontView"},
        {BridgeView_2, "BridgeView_2"},
    };
};

// The touch orbit camera.
enum class CAMERA_MODE : std::int32_t {
    FreeHand = 0,
    DriverView = 1,
    StationView = 2,
    InitialView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
};

template <>
struct EnumNames<CAMERA_MODE> {
    using enum CAMERA_MODE;
    static constexpr EnumEntry<CAMERA_MODE> entries[] = {
        {FreeHand, "FreeHand"},       {DriverView, "DriverView"}, {StationView, "StationView"},
        {InitialView, "InitialView"}, {CrashView, "CrashView"},   {LevelCompleteView, "LevelCompleteView"},
    };
};

// The kind of a track trigger volume.
enum class eTRIGGER_STATE : std::int32_t {
    None = 0,
    SpeedLimiter = 1,
    Horn = 2,
    HornGateClose = 3,
    DirectionChangeEnable = 4,
    StationStop = 5,
    DirectionChangeDisable = 6,
    AITrainStart = 7,
    AICarStart = 8,
    TrainSignalAlert = 9,
    TrainSignalAlertExit = 10,
    LeftTrainStationTrigger = 11,
    RightTrainStationTrigger = 12,
    StaticCameraEntry = 13,
    StaticCameraExit = 14,
};

template <>
struct EnumNames<eTRIGGER_STATE> {
    using enum eTRIGGER_STATE;
    static constexpr EnumEntry<eTRIGGER_STATE> entries[] = {
        {None, "None"},
        {SpeedLimiter, "SpeedLimiter"},
        {Horn, "Horn"},
        {HornGateClose, "HornGateClose"},
        {DirectionChangeEnable, "DirectionChangeEnable"},
        {StationStop, "StationStop"},
        {DirectionChangeDisable, "DirectionChangeDisable"},
        {AITrainStart, "AITrainStart"},
        {AICarStart, "AICarStart"},
        {TrainSignalAlert, "TrainSignalAlert"},
        {TrainSignalAlertExit, "TrainSignalAlertExit"},
        {LeftTrainStationTrigger, "LeftTrainStationTrigger"},
        {RightTrainStationTrigger, "RightTrainStationTrigger"},
        {StaticCameraEntry, "StaticCameraEntry"},
        {StaticCameraExit, "StaticCameraExit"},
    };
};

// The side of a junction.
enum class eDIRECTION_TO_CHANGE : std::int32_t {
    None = 0,
    Left = 1,
    Right = 2,
};

template <>
struct EnumNames<eDIRECTION_TO_CHANGE> {
    using enum eDIRECTION_TO_CHANGE;
    static constexpr EnumEntry<eDIRECTION_TO_CHANGE> entries[] = {{None, "None"}, {Left, "Left"}, {Right, "Right"}};
};

enum class e_TRAIN_SIGNAL : std::int32_t {
    Red = 0,
    Green = 1,
    Yellow = 2,
};

template <>
struct EnumNames<e_TRAIN_SIGNAL> {
    using enum e_TRAIN_SIGNAL;
    static constexpr EnumEntry<e_TRAIN_SIGNAL> entries[] = {{Red, "Red"}, {Green, "Green"}, {Yellow, "Yellow"}};
};

// Spelt as scenario scripts and the other enumerations know them (Accelration, Break).
enum class e_INSTRUCTION_STATE : std::int32_t {
    NoInstruction = 0,
    Accelration = 1,
    Break = 2,
    CameraButton = 3,
    CameraFreeHandMode = 4,
    CameraDriverMode = 5,
    Horn = 6,
    ChangeDirection_Left = 7,
    ChangeDirection_Right = 8,
    Speed = 9,
    XpPoints = 10,
    TimeForLevels = 11,
    SpeedLimit = 12,
    ChangeDirection = 13,
    Signals = 14,
    Reverse = 15,
};

template <>
struct EnumNames<e_INSTRUCTION_STATE> {
    using enum e_INSTRUCTION_STATE;
    static constexpr EnumEntry<e_INSTRUCTION_STATE> entries[] = {
        {NoInstruction, "NoInstruction"},
        {Accelration, "Accelration"},
        {Break, "Break"},
        {CameraButton, "CameraButton"},
        {CameraFreeHandMode, "CameraFreeHandMode"},
        {CameraDriverMode, "CameraDriverMode"},
        {Horn, "Horn"},
        {ChangeDirection_Left, "ChangeDirection_Left"},
        {ChangeDirection_Right, "ChangeDirection_Right"},
        {Speed, "Speed"},
        {XpPoints, "XpPoints"},
        {TimeForLevels, "TimeForLevels"},
        {SpeedLimit, "SpeedLimit"},
        {ChangeDirection, "ChangeDirection"},
        {Signals, "Signals"},
        {Reverse, "Reverse"},
    };
};

// The kind of a tutorial trigger volume.
enum class e_INSTRUCTION_TRIGGER : std::int32_t {
    SpeedTrigger = 0,
    ChangeDirectionLeft_Trigger = 1,
    ChangeDirectionRight_Trigger = 2,
    HornTrigger = 3,
    StationStopTrigger = 4,
    AITrainSignalTrigger = 5,
    NoTrigger = 6,
};

template <>
struct EnumNames<e_INSTRUCTION_TRIGGER> {
    using enum e_INSTRUCTION_TRIGGER;
    static constexpr EnumEntry<e_INSTRUCTION_TRIGGER> entries[] = {
        {SpeedTrigger, "SpeedTrigger"},
        {ChangeDirectionLeft_Trigger, "ChangeDirectionLeft_Trigger"},
        {ChangeDirectionRight_Trigger, "ChangeDirectionRight_Trigger"},
        {HornTrigger, "HornTrigger"},
        {StationStopTrigger, "StationStopTrigger"},
        {AITrainSignalTrigger, "AITrainSignalTrigger"},
        {NoTrigger, "NoTrigger"},
    };
};

enum class e_TRAINSELECTIONPAGE_sSTATE : std::int32_t {
    Animating = 0,
    ButtonEnabled = 1,
};

template <>
struct EnumNames<e_TRAINSELECTIONPAGE_sSTATE> {
    using enum e_TRAINSELECTIONPAGE_sSTATE;
    static constexpr EnumEntry<e_TRAINSELECTIONPAGE_sSTATE> entries[] = {{Animating, "Animating"},
                                                                         {ButtonEnabled, "ButtonEnabled"}};
};

// The level-selection panels.
enum class e_POPUP_STATE : std::int32_t {
    Levels = 0,
    LevelDetails = 1,
    UnlockUsingStarsPopUp = 2,
    None = 3,
};

template <>
struct EnumNames<e_POPUP_STATE> {
    using enum e_POPUP_STATE;
    static constexpr EnumEntry<e_POPUP_STATE> entries[] = {{Levels, "Levels"},
                                                           {LevelDetails, "LevelDetails"},
                                                           {UnlockUsingStarsPopUp, "UnlockUsingStarsPopUp"},
                                                           {None, "None"}};
};

// A request to the platform-services bridge.
enum class eBUTTON_CALL_STATE : std::int32_t {
    None = 0,
    SignIn = 1,
    SignOut = 2,
    MoreGames = 7,
    ShareIt = 8,
    ShowLeaderboard = 9,
    ShowAchievement = 10,
    SubmitScore = 11,
    SubmitAchievement = 12,
    Rateit = 13,
    ShowFullScreenAds = 14,
    ShowPopUpAds = 15,
    Exit = 16,
};

template <>
struct EnumNames<eBUTTON_CALL_STATE> {
    using enum eBUTTON_CALL_STATE;
    static constexpr EnumEntry<eBUTTON_CALL_STATE> entries[] = {
        {None, "None"},
        {SignIn, "SignIn"},
        {SignOut, "SignOut"},
        {MoreGames, "MoreGames"},
        {ShareIt, "ShareIt"},
        {ShowLeaderboard, "ShowLeaderboard"},
        {ShowAchievement, "ShowAchievement"},
        {SubmitScore, "SubmitScore"},
        {SubmitAchievement, "SubmitAchievement"},
        {Rateit, "Rateit"},
        {ShowFullScreenAds, "ShowFullScreenAds"},
        {ShowPopUpAds, "ShowPopUpAds"},
        {Exit, "Exit"},
    };
};

// Where an advertisement is requested from.
enum class eADS_STATE : std::int32_t {
    None = 0,
    Menu = 1,
    GamePlay = 2,
    LevelComplete = 3,
    LevelFailed = 4,
    Instruction = 5,
};

template <>
struct EnumNames<eADS_STATE> {
    using enum eADS_STATE;
    static constexpr EnumEntry<eADS_STATE> entries[] = {
        {None, "None"},
        {Menu, "Menu"},
        {GamePlay, "GamePlay"},
        {LevelComplete, "LevelComplete"},
        {LevelFailed, "LevelFailed"},
        {Instruction, "Instruction"},
    };
};

// An achievement slot of the bridge's table of 30 identifiers.
enum class eACHIEVEMENTS_STATE : std::int32_t {
    None = 0,
    Achievement1 = 1,
    Achievement2 = 2,
    Achievement3 = 3,
    Achievement4 = 4,
    Achievement5 = 5,
    Achievement6 = 6,
    Achievement7 = 7,
    Achievement8 = 8,
    Achievement9 = 9,
    Achievement10 = 10,
    Achievement11 = 11,
    Achievement12 = 12,
    Achievement13 = 13,
    Achievement14 = 14,
    Achievement15 = 15,
    Achievement16 = 16,
    Achievement17 = 17,
    Achievement18 = 18,
    Achievement19 = 19,
    Achievement20 = 20,
    Achievement21 = 21,
    Achievement22 = 22,
    Achievement23 = 23,
    Achievement24 = 24,
    Achievement25 = 25,
    Achievement26 = 26,
    Achievement27 = 27,
    Achievement28 = 28,
    Achievement29 = 29,
    Achievement30 = 30,
};

template <>
struct EnumNames<eACHIEVEMENTS_STATE> {
    using enum eACHIEVEMENTS_STATE;
    static constexpr EnumEntry<eACHIEVEMENTS_STATE> entries[] = {
        {None, "None"},
        {Achievement1, "Achievement1"},
        {Achievement2, "Achievement2"},
        {Achievement3, "Achievement3"},
        {Achievement4, "Achievement4"},
        {Achievement5, "Achievement5"},
        {Achievement6, "Achievement6"},
        {Achievement7, "Achievement7"},
        {Achievement8, "Achievement8"},
        {Achievement9, "Achievement9"},
        {Achievement10, "Achievement10"},
        {Achievement11, "Achievement11"},
        {Achievement12, "Achievement12"},
        {Achievement13, "Achievement13"},
        {Achievement14, "Achievement14"},
        {Achievement15, "Achievement15"},
        {Achievement16, "Achievement16"},
        {Achievement17, "Achievement17"},
        {Achievement18, "Achievement18"},
        {Achievement19, "Achievement19"},
        {Achievement20, "Achievement20"},
        {Achievement21, "Achievement21"},
        {Achievement22, "Achievement22"},
        {Achievement23, "Achievement23"},
        {Achievement24, "Achievement24"},
        {Achievement25, "Achievement25"},
        {Achievement26, "Achievement26"},
        {Achievement27, "Achievement27"},
        {Achievement28, "Achievement28"},
        {Achievement29, "Achievement29"},
        {Achievement30, "Achievement30"},
    };
};

// The condition checked for an achievement.
enum class eACHIEVEMENTSTAG : std::int32_t {
    Unlock_Level_6 = 0,
    Unlock_Level_11 = 1,
    Unlock_Level_16 = 2,
    Unlock_Level_21 = 3,
    Unlock_Level_26 = 4,
    Unlock_Level_31 = 5,
    Unlock_AllTrains = 6,
    Complete_All_Levels_With_3_Stars = 7,
    Collect_50_Stars = 8,
    Collect_100_Stars = 9,
};

template <>
struct EnumNames<eACHIEVEMENTSTAG> {
    using enum eACHIEVEMENTSTAG;
    static constexpr EnumEntry<eACHIEVEMENTSTAG> entries[] = {
        {Unlock_Level_6, "Unlock_Level_6"},     {Unlock_Level_11, "Unlock_Level_11"},
        {Unlock_Level_16, "Unlock_Level_16"},   {Unlock_Level_21, "Unlock_Level_21"},
        {Unlock_Level_26, "Unlock_Level_26"},   {Unlock_Level_31, "Unlock_Level_31"},
        {Unlock_AllTrains, "Unlock_AllTrains"}, {Complete_All_Levels_With_3_Stars, "Complete_All_Levels_With_3_Stars"},
        {Collect_50_Stars, "Collect_50_Stars"}, {Collect_100_Stars, "Collect_100_Stars"},
    };
};

}  // namespace railhop
