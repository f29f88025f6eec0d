#include "game/core/enums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace railhop {
namespace {

template <typename E>
struct Row {
    E value;
    std::int32_t number;
    std::string_view name;
};

// Each row pins the enumerator, its number and its name; the table must also
// list every declared value, so a value missing from the name table shows up.
template <typename E>
void expectEnum(const char* enumeration, const std::vector<Row<E>>& rows) {
    SCOPED_TRACE(enumeration);
    EXPECT_EQ(enumEntries<E>().size(), rows.size());
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(static_cast<std::int32_t>(row.value), row.number);
        EXPECT_EQ(enumName(row.value), row.name);
        auto parsed = parseEnum<E>(row.name);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, row.value);
    }
}

TEST(Enums, ValuesAndNames) {
    {
        using enum eGAME_STATE;
        expectEnum<eGAME_STATE>("eGAME_STATE", {{InitialDelay, 0, "InitialDelay"},
                                                {GamePlay, 1, "GamePlay"},
                                                {LevelComplete, 2, "LevelComplete"},
                                                {LevelFailed, 3, "LevelFailed"},
                                                {Pause, 4, "Pause"},
                                                {Station, 5, "Station"},
                                                {Crash, 6, "Crash"},
                                                {Instruction, 7, "Instruction"},
                                                {ExitPopUp, 8, "ExitPopUp"},
                                                {Share, 9, "Share"},
                                                {Rate, 10, "Rate"},
                                                {None, 11, "None"}});
    }
    {
        using enum eCURRENT_SCENE;
        expectEnum<eCURRENT_SCENE>("eCURRENT_SCENE", {{Menu, 0, "Menu"},
                                                      {TrainSelection, 1, "TrainSelection"},
                                                      {LevelSelection, 2, "LevelSelection"},
                                                      {GamePlay, 3, "GamePlay"}});
    }
    {
        using enum eMENU_STATE;
        expectEnum<eMENU_STATE>("eMENU_STATE", {{Menu, 0, "Menu"},
                                                {Settings, 1, "Settings"},
                                                {TrainSelection, 4, "TrainSelection"},
                                                {LevelSelection, 5, "LevelSelection"},
                                                {InititalAniamtion, 6, "InititalAniamtion"},
                                                {ExitPopUp, 7, "ExitPopUp"},
                                                {Share, 8, "Share"},
                                                {Rate, 9, "Rate"},
                                                {Sharepop, 12, "Sharepop"}});
    }
    {
        using enum e_CAMERA_MODE;
        expectEnum<e_CAMERA_MODE>("e_CAMERA_MODE", {{InitialView, 0, "InitialView"},
                                                    {FreeHandView, 1, "FreeHandView"},
                                                    {DriverView, 2, "DriverView"},
                                                    {StationView, 3, "StationView"},
                                                    {CrashView, 4, "CrashView"},
                                                    {LevelCompleteView, 5, "LevelCompleteView"},
                                                    {BridgeView_1, 6, "BridgeView_1"},
                                                    {TrainFullView, 7, "TrainFullView"},
                                                    {FrontView, 8, "FrontView"},
                                                    {BridgeView_2, 9, "BridgeView_2"}});
    }
    {
        using enum CAMERA_MODE;
        expectEnum<CAMERA_MODE>("CAMERA_MODE", {{FreeHand, 0, "FreeHand"},
                                                {DriverView, 1, "DriverView"},
                                                {StationView, 2, "StationView"},
                                                {InitialView, 3, "InitialView"},
                                                {CrashView, 4, "CrashView"},
                                                {LevelCompleteView, 5, "LevelCompleteView"}});
    }
    {
        using enum eTRIGGER_STATE;
        expectEnum<eTRIGGER_STATE>("eTRIGGER_STATE", {{None, 0, "None"},
                                                      {SpeedLimiter, 1, "SpeedLimiter"},
                                                      {Horn, 2, "Horn"},
                                                      {HornGateClose, 3, "HornGateClose"},
                                                      {DirectionChangeEnable, 4, "DirectionChangeEnable"},
                                                      {StationStop, 5, "StationStop"},
                                                      {DirectionChangeDisable, 6, "DirectionChangeDisable"},
                                                      {AITrainStart, 7, "AITrainStart"},
                                                      {AICarStart, 8, "AICarStart"},
                                                      {TrainSignalAlert, 9, "TrainSignalAlert"},
                                                      {TrainSignalAlertExit, 10, "TrainSignalAlertExit"},
                                                      {LeftTrainStationTrigger, 11, "LeftTrainStationTrigger"},
                                                      {RightTrainStationTrigger, 12, "RightTrainStationTrigger"},
                                                      {StaticCameraEntry, 13, "StaticCameraEntry"},
                                                      {StaticCameraExit, 14, "StaticCameraExit"}});
    }
    {
        using enum eDIRECTION_TO_CHANGE;
        expectEnum<eDIRECTION_TO_CHANGE>("eDIRECTION_TO_CHANGE",
                                         {{None, 0, "None"}, {Left, 1, "Left"}, {Right, 2, "Right"}});
    }
    {
        using enum e_TRAIN_SIGNAL;
        expectEnum<e_TRAIN_SIGNAL>("e_TRAIN_SIGNAL", {{Red, 0, "Red"}, {Green, 1, "Green"}, {Yellow, 2, "Yellow"}});
    }
    {
        using enum e_INSTRUCTION_STATE;
        expectEnum<e_INSTRUCTION_STATE>("e_INSTRUCTION_STATE", {{NoInstruction, 0, "NoInstruction"},
                                                                {Accelration, 1, "Accelration"},
                                                                {Break, 2, "Break"},
                                                                {CameraButton, 3, "CameraButton"},
                                                                {CameraFreeHandMode, 4, "CameraFreeHandMode"},
                                                                {CameraDriverMode, 5, "CameraDriverMode"},
                                                                {Horn, 6, "Horn"},
                                                                {ChangeDirection_Left, 7, "ChangeDirection_Left"},
                                                                {ChangeDirection_Right, 8, "ChangeDirection_Right"},
                                                                {Speed, 9, "Speed"},
                                                                {XpPoints, 10, "XpPoints"},
                                                                {TimeForLevels, 11, "TimeForLevels"},
                                                                {SpeedLimit, 12, "SpeedLimit"},
                                                                {ChangeDirection, 13, "ChangeDirection"},
                                                                {Signals, 14, "Signals"},
                                                                {Reverse, 15, "Reverse"}});
    }
    {
        using enum e_INSTRUCTION_TRIGGER;
        expectEnum<e_INSTRUCTION_TRIGGER>("e_INSTRUCTION_TRIGGER",
                                          {{SpeedTrigger, 0, "SpeedTrigger"},
                                           {ChangeDirectionLeft_Trigger, 1, "ChangeDirectionLeft_Trigger"},
                                           {ChangeDirectionRight_Trigger, 2, "ChangeDirectionRight_Trigger"},
                                           {HornTrigger, 3, "HornTrigger"},
                                           {StationStopTrigger, 4, "StationStopTrigger"},
                                           {AITrainSignalTrigger, 5, "AITrainSignalTrigger"},
                                           {NoTrigger, 6, "NoTrigger"}});
    }
    {
        using enum e_TRAINSELECTIONPAGE_sSTATE;
        expectEnum<e_TRAINSELECTIONPAGE_sSTATE>("e_TRAINSELECTIONPAGE_sSTATE",
                                                {{Animating, 0, "Animating"}, {ButtonEnabled, 1, "ButtonEnabled"}});
    }
    {
        using enum e_POPUP_STATE;
        expectEnum<e_POPUP_STATE>("e_POPUP_STATE", {{Levels, 0, "Levels"},
                                                    {LevelDetails, 1, "LevelDetails"},
                                                    {UnlockUsingStarsPopUp, 2, "UnlockUsingStarsPopUp"},
                                                    {None, 3, "None"}});
    }
    {
        using enum eBUTTON_CALL_STATE;
        expectEnum<eBUTTON_CALL_STATE>("eBUTTON_CALL_STATE", {{None, 0, "None"},
                                                              {SignIn, 1, "SignIn"},
                                                              {SignOut, 2, "SignOut"},
                                                              {MoreGames, 7, "MoreGames"},
                                                              {ShareIt, 8, "ShareIt"},
                                                              {ShowLeaderboard, 9, "ShowLeaderboard"},
                                                              {ShowAchievement, 10, "ShowAchievement"},
                                                              {SubmitScore, 11, "SubmitScore"},
                                                              {SubmitAchievement, 12, "SubmitAchievement"},
                                                              {Rateit, 13, "Rateit"},
                                                              {ShowFullScreenAds, 14, "ShowFullScreenAds"},
                                                              {ShowPopUpAds, 15, "ShowPopUpAds"},
                                                              {Exit, 16, "Exit"}});
    }
    {
        using enum eADS_STATE;
        expectEnum<eADS_STATE>("eADS_STATE", {{None, 0, "None"},
                                              {Menu, 1, "Menu"},
                                              {GamePlay, 2, "GamePlay"},
                                              {LevelComplete, 3, "LevelComplete"},
                                              {LevelFailed, 4, "LevelFailed"},
                                              {Instruction, 5, "Instruction"}});
    }
    {
        using enum eACHIEVEMENTS_STATE;
        expectEnum<eACHIEVEMENTS_STATE>("eACHIEVEMENTS_STATE", {
                                                                   {None, 0, "None"},
                                                                   {Achievement1, 1, "Achievement1"},
                                                                   {Achievement2, 2, "Achievement2"},
                                                                   {Achievement3, 3, "Achievement3"},
                                                                   {Achievement4, 4, "Achievement4"},
                                                                   {Achievement5, 5, "Achievement5"},
                                                                   {Achievement6, 6, "Achievement6"},
                                                                   {Achievement7, 7, "Achievement7"},
                                                                   {Achievement8, 8, "Achievement8"},
                                                                   {Achievement9, 9, "Achievement9"},
                                                                   {Achievement10, 10, "Achievement10"},
                                                                   {Achievement11, 11, "Achievement11"},
                                                                   {Achievement12, 12, "Achievement12"},
                                                                   {Achievement13, 13, "Achievement13"},
                                                                   {Achievement14, 14, "Achievement14"},
                                                                   {Achievement15, 15, "Achievement15"},
                                                                   {Achievement16, 16, "Achievement16"},
                                                                   {Achievement17, 17, "Achievement17"},
                                                                   {Achievement18, 18, "Achievement18"},
                                                                   {Achievement19, 19, "Achievement19"},
                                                                   {Achievement20, 20, "Achievement20"},
                                                                   {Achievement21, 21, "Achievement21"},
                                                                   {Achievement22, 22, "Achievement22"},
                                                                   {Achievement23, 23, "Achievement23"},
                                                                   {Achievement24, 24, "Achievement24"},
                                                                   {Achievement25, 25, "Achievement25"},
                                                                   {Achievement26, 26, "Achievement26"},
                                                                   {Achievement27, 27, "Achievement27"},
                                                                   {Achievement28, 28, "Achievement28"},
                                                                   {Achievement29, 29, "Achievement29"},
                                                                   {Achievement30, 30, "Achievement30"},
                                                               });
    }
    {
        using enum eACHIEVEMENTSTAG;
        expectEnum<eACHIEVEMENTSTAG>("eACHIEVEMENTSTAG",
                                     {{Unlock_Level_6, 0, "Unlock_Level_6"},
                                      {Unlock_Level_11, 1, "Unlock_Level_11"},
                                      {Unlock_Level_16, 2, "Unlock_Level_16"},
                                      {Unlock_Level_21, 3, "Unlock_Level_21"},
                                      {Unlock_Level_26, 4, "Unlock_Level_26"},
                                      {Unlock_Level_31, 5, "Unlock_Level_31"},
                                      {Unlock_AllTrains, 6, "Unlock_AllTrains"},
                                      {Complete_All_Levels_With_3_Stars, 7, "Complete_All_Levels_With_3_Stars"},
                                      {Collect_50_Stars, 8, "Collect_50_Stars"},
                                      {Collect_100_Stars, 9, "Collect_100_Stars"}});
    }
}

TEST(Enums, UnknownNamesAndNumbersHaveNoMatch) {
    EXPECT_EQ(parseEnum<eGAME_STATE>("gameplay"), std::nullopt);
    EXPECT_EQ(parseEnum<eGAME_STATE>("GamePlay "), std::nullopt);
    EXPECT_EQ(parseEnum<eGAME_STATE>(""), std::nullopt);
    EXPECT_EQ(enumName(static_cast<eMENU_STATE>(2)), "");
    EXPECT_EQ(enumName(static_cast<eBUTTON_CALL_STATE>(-1)), "");
}

}  // namespace
}  // namespace railhop
