#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/shared_state.h"
#include "game/core/enums.h"

namespace railhop {

// The one record that crosses scenes. Components read and write the fields
// directly; nothing here is reset when a scene loads, and nothing is saved by
// itself (progress goes through the preference store under the key names below).
class GlobalVariables {
public:
    GlobalVariables() = delete;

    // State.
    static inline eGAME_STATE mGameState = eGAME_STATE::InitialDelay;
    static inline engine::SharedState<&mGameState> mGameStateReset;
    static inline eCURRENT_SCENE mCurrentScene = eCURRENT_SCENE::GamePlay;
    static inline engine::SharedState<&mCurrentScene> mCurrentSceneReset;
    static inline e_CAMERA_MODE mCameraMode = e_CAMERA_MODE::FreeHandView;
    static inline engine::SharedState<&mCameraMode> mCameraModeReset;
    static inline eMENU_STATE mMenuState = eMENU_STATE::Menu;
    static inline engine::SharedState<&mMenuState> mMenuStateReset;
    static inline e_INSTRUCTION_TRIGGER mInsTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;
    static inline engine::SharedState<&mInsTrigger> mInsTriggerReset;
    static inline e_INSTRUCTION_STATE mInsState = e_INSTRUCTION_STATE::NoInstruction;
    static inline engine::SharedState<&mInsState> mInsStateReset;
    static inline e_INSTRUCTION_STATE mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
    static inline engine::SharedState<&mInsSubState> mInsSubStateReset;
    // Made before its reset below, which copies it: inline variables of one
    // class start in the order they are written.
    static inline std::string sSceneToBeLoaded = "MenuScene";
    static inline engine::SharedState<&sSceneToBeLoaded> sSceneToBeLoadedReset;
    static inline std::int32_t iInvisibleLayer = 31;
    static inline engine::SharedState<&iInvisibleLayer> iInvisibleLayerReset;
    static inline std::int32_t iNextLevelToUnlock = 0;
    static inline engine::SharedState<&iNextLevelToUnlock> iNextLevelToUnlockReset;
    static inline std::int32_t iCurrentLevel = 1;
    static inline engine::SharedState<&iCurrentLevel> iCurrentLevelReset;
    static inline std::int32_t iTotalLevels = 50;
    static inline engine::SharedState<&iTotalLevels> iTotalLevelsReset;
    static inline std::int32_t iTotalTrainsAvalaiable = 10;
    static inline engine::SharedState<&iTotalTrainsAvalaiable> iTotalTrainsAvalaiableReset;
    // 0-based: train number minus 1.
    static inline std::int32_t i_CurrentTrainSelected = 0;
    static inline engine::SharedState<&i_CurrentTrainSelected> i_CurrentTrainSelectedReset;

    // Preference-store keys. Saved progress is found by these exact strings,
    // misspellings included.
    static inline const std::string sSoundsString = "CheckForSounds";
    static inline const std::string sTotalUnlockedLevels = "UnloackedLevelsCount";
    static inline const std::string sTotalTrainsUnlocked = "UnlockedTrainCount";
    static inline const std::string sTrainsUnlockedString = "UnlockedTrainString";
    static inline const std::string sTotalCoinsAvaliable = "CoinsAvalaibleInGame";
    static inline const std::string sTotalScoreInGame = "GameScoreforLeaderboard";
    static inline const std::string sTotalStarsGained = "TotalStarsGainedInAllLevels";
    // A prefix: the level number is appended.
    static inline const std::string sStarsGainedInEachLevel = "StarsGainedInEachLevel";

    // Train prices in coins, by train number.
    static constexpr std::int32_t iTrain1Cost = 0;
    static constexpr std::int32_t iTrain2Cost = 5000;
    static constexpr std::int32_t iTrain3Cost = 10000;
    static constexpr std::int32_t iTrain4Cost = 15000;
    static constexpr std::int32_t iTrain5Cost = 20000;
    static constexpr std::int32_t iTrain6Cost = 30000;
    static constexpr std::int32_t iTrain7Cost = 45000;
    static constexpr std::int32_t iTrain8Cost = 60000;
    static constexpr std::int32_t iTrain9Cost = 100000;
    static constexpr std::int32_t iTrain10Cost = 150000;

    // Level gates: a gate opens for this many stars (counted, not spent) or
    // this many coins (spent).
    static constexpr std::int32_t iRequiredStarsForLevel6 = 12;
    static constexpr std::int32_t iRequiredStarsForLevel11 = 23;
    static constexpr std::int32_t iRequiredStarsForLevel16 = 33;
    static constexpr std::int32_t iRequiredStarsForLevel21 = 42;
    static constexpr std::int32_t iRequiredStarsForLevel26 = 52;
    static constexpr std::int32_t iRequiredStarsForLevel31 = 65;
    static constexpr std::int32_t iRequiredStarsForLevel36 = 73;
    static constexpr std::int32_t iRequiredStarsForLevel41 = 82;
    static constexpr std::int32_t iRequiredStarsForLevel46 = 92;
    static constexpr std::int32_t iRequiredCoinsForLevel6 = 10000;
    static constexpr std::int32_t iRequiredCoinsForLevel11 = 25000;
    static constexpr std::int32_t iRequiredCoinsForLevel16 = 50000;
    static constexpr std::int32_t iRequiredCoinsForLevel21 = 100000;
    static constexpr std::int32_t iRequiredCoinsForLevel26 = 150000;
    static constexpr std::int32_t iRequiredCoinsForLevel31 = 200000;
    static constexpr std::int32_t iRequiredCoinsForLevel36 = 250000;
    static constexpr std::int32_t iRequiredCoinsForLevel41 = 300000;
    static constexpr std::int32_t iRequiredCoinsForLevel46 = 350000;
};

// A field of the shared game state by name, as scenario scripts see it: read
// as text (enumerations by value name, ints in decimal, flags as 1 or 0,
// strings as they are) and, for state fields, written from text (an
// enumeration by name or number). The level selection's record is among them.
class GlobalField {
public:
    using Getter = std::string (*)();
    using Setter = bool (*)(std::string_view);

    constexpr GlobalField(std::string_view name, Getter get, Setter set) : name_(name), get_(get), set_(set) {}

    std::string_view name() const { return name_; }
    bool isConstant() const { return set_ == nullptr; }
    std::string get() const { return get_(); }
    // Throws std::invalid_argument naming the field when the text is not a
    // value of the field's type or the field is a constant.
    void set(std::string_view text) const;

private:
    std::string_view name_;
    Getter get_;
    Setter set_;
};

// Throws std::invalid_argument naming the field when there is none of that name.
const GlobalField& globalField(std::string_view name);
std::span<const GlobalField> globalFields();

}  // namespace railhop
