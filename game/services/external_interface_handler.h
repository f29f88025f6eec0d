#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "game/core/enums.h"

namespace engine {
class Runtime;
}

namespace railhop {

// Completion callback of a bridge request: the request and a status text.
using ExternalInterfaceCallBack = std::function<void(eBUTTON_CALL_STATE, const std::string&)>;

// The one switchboard for platform-service requests. Callers name the
// request and go on at once; no caller waits for or reads a result. Only
// MoreGames reaches outside (the store page, through GameConfigs) and Exit
// asks the runtime to quit (a window closes; a script only logs it); the
// rest are logged.
class ExternalInterfaceHandler : public engine::Behaviour {
public:
    static constexpr int kAchievementCount = 30;
    // Every achievement slot carries this until real identifiers are configured.
    static inline const std::string kPlaceholderAchievementId = "railhop_achievement_placeholder";

    static inline ExternalInterfaceHandler* mInstance = nullptr;
    static inline engine::SharedState<&mInstance> mInstanceReset;

    ExternalInterfaceCallBack OnInterfaceCallback;
    eBUTTON_CALL_STATE mButtonState = eBUTTON_CALL_STATE::None;
    std::string _status;
    // Entry n - 1 belongs to slot Achievementn.
    std::array<std::string, kAchievementCount> _AchievementIDs;

    ExternalInterfaceHandler();
    ~ExternalInterfaceHandler() override;

    // The bridge, made on first use on its own object "ExternalInterfaceHandler"
    // that is kept across scene loads.
    static ExternalInterfaceHandler* Instance(engine::Runtime& runtime);

    void OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass = {},
                                ExternalInterfaceCallBack onCallBack = {},
                                eACHIEVEMENTS_STATE _achievementId = eACHIEVEMENTS_STATE::None,
                                eADS_STATE mAdsState = eADS_STATE::None);
    void submitAchievementCall(eACHIEVEMENTS_STATE _state);
    // Where a platform side reports completion: calls OnInterfaceCallback
    // with the last request and its data text.
    void OnReturn();
    void OnAuthenticationSuccess() {}
};

}  // namespace railhop
