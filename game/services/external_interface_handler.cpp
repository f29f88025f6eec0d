/*
 * Takes platform requests through a single entry point, logs them, and acts on the few that have
 * an effect here. Each request overwrites the stored callback, text and state, so OnReturn reports
 * only the latest one. The handler is a lazily created singleton whose pointer is cleared again
 * when the object is destroyed.
 */
#include "game/services/external_interface_handler.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/services/game_configs.h"

namespace railhop {
namespace {

// A decimal integer in 32 bits, with an optional sign and surrounding blanks.
bool parsesAsInteger(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed by hand. Without
    // the check that follows, "+-5" would be reduced to "-5" and pass.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return false;
    }
    if (text.empty()) return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both conditions are needed: "12a" parses without error but stops before the end, while
    // "2147483648" is consumed whole and reports an out-of-range error.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

ExternalInterfaceHandler::ExternalInterfaceHandler() { _AchievementIDs.fill(kPlaceholderAchievementId); }

ExternalInterfaceHandler::~ExternalInterfaceHandler() {
    // Another instance may have become the current one, and its pointer must survive this
    // destructor.
    if (mInstance == this) mInstance = nullptr;
}

ExternalInterfaceHandler* ExternalInterfaceHandler::Instance(engine::Runtime& runtime) {
    if (!mInstance) {
        engine::GameObject& o = runtime.createObject("ExternalInterfaceHandler");
        o.keepAcrossLoads();
        mInstance = &o.addComponent<ExternalInterfaceHandler>();
    }
    return mInstance;
}

void ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass,
                                                      ExternalInterfaceCallBack onCallBack,
                                                      eACHIEVEMENTS_STATE _achievementId, eADS_STATE mAdsState) {
    // Stored before the request is handled, so OnReturn sees matching values. A request made
    // without a callback clears the one left by the request before it.
    OnInterfaceCallback = std::move(onCallBack);
    _status = _dataToPass;
    mButtonState = _touchState;

    const std::string_view name = enumName(_touchState);
    // A value without a name is logged as its number instead.
    if (name.empty()) {
        engine::log("tstate {}", static_cast<std::int32_t>(_touchState));
    } else {
        engine::log("tstate {}", name);
    }

    switch (_touchState) {
        case eBUTTON_CALL_STATE::None:
            engine::log("Test call");
            break;
        case eBUTTON_CALL_STATE::SignIn:
            engine::log("Sign in");
            break;
        case eBUTTON_CALL_STATE::SignOut:
            engine::log("Sign out");
            break;
        case eBUTTON_CALL_STATE::MoreGames:
            // A missing GameConfigs and a store page that fails to open both end in the warning
            // below.
            if (GameConfigs::mee && GameConfigs::mee->ShowMoreGames()) {
                engine::log("More Games Success");
            } else {
                engine::logWarning("More Games failed: the store page could not be opened");
            }
            break;
        case eBUTTON_CALL_STATE::SubmitScore:
            // Only whether the text is an integer gets logged, not the score: "250" gives True,
            // "2.5" gives False.
            engine::log("Score To Submit  : {}", parsesAsInteger(_dataToPass) ? "True" : "False");
            break;
        case eBUTTON_CALL_STATE::SubmitAchievement:
            submitAchievementCall(_achievementId);
            break;
        case eBUTTON_CALL_STATE::ShowFullScreenAds:
            if (mAdsState == eADS_STATE::None) engine::log("No Ads");
            break;
        case eBUTTON_CALL_STATE::Exit:
            runtime().requestQuit();
            break;
        default:
            // Sharing, leaderboard, achievements page, rating and pop-up
            // ads reach no service on this platform.
            break;
    }
}

void ExternalInterfaceHandler::submitAchievementCall(eACHIEVEMENTS_STATE _state) {
    const auto slot = static_cast<std::int32_t>(_state);
    // Slots count from 1 and the array from 0: slot 30 reads entry 29, while 0 and 31 are turned
    // away before indexing.
    if (slot < 1 || slot > kAchievementCount) return;
    const std::string& id = _AchievementIDs[static_cast<size_t>(slot - 1)];
    if (id.empty()) return;
    engine::log("Submit achievemetn call {}", id);
    engine::log("Submit achievemetn call ");
}

void ExternalInterfaceHandler::OnReturn() {
    // Calling an empty std::function would throw, and the callback is optional.
    if (OnInterfaceCallback) OnInterfaceCallback(mButtonState, _status);
}

}  // namespace railhop
