/*
 * Forwards the session's requests to three singletons, looking each one up at the moment of the
 * call, so no pointer is held here between calls.
 */
#include "game/gameplay/service_calls.h"

#include "game/services/external_interface_handler.h"
#include "game/services/game_configs.h"
#include "game/train/sound_controller.h"

namespace railhop {
namespace {

// Both bridge requests differ only in the enum value, so the rest of the argument list is kept
// here in one place.
void bridgeRequest(engine::Runtime& runtime, eBUTTON_CALL_STATE request) {
    if (ExternalInterfaceHandler* bridge = ExternalInterfaceHandler::Instance(runtime))
        bridge->OnExternalCallFromGame(request, {}, {}, eACHIEVEMENTS_STATE::None, eADS_STATE::None);
}

}  // namespace

void toggleSound() {
    if (SoundController* sound = SoundController::Instance) sound->ChangeSoundState();
}

void requestMoreGames(engine::Runtime& runtime) { bridgeRequest(runtime, eBUTTON_CALL_STATE::MoreGames); }

void submitScore(engine::Runtime& runtime) { bridgeRequest(runtime, eBUTTON_CALL_STATE::SubmitScore); }

void showAd(const std::string& placement) {
    if (GameConfigs* ads = GameConfigs::mee) ads->ShowAd(placement);
}

}  // namespace railhop
