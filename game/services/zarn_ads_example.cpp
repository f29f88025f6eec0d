/*
 * Starts the video provider with the Android id, unless it is absent, unsupported or already
 * initialised.
 */
#include "game/services/zarn_ads_example.h"

#include "engine/core/runtime.h"
#include "game/services/ad_provider.h"

namespace railhop {

void ZarnAdsExample::start() {
    AdProvider* provider = runtime().system<AdProvider>();
    if (!provider || !provider->videoSupported() || provider->videoInitialized()) return;
    provider->initializeVideo(androidGameId, testMode);
}

}  // namespace railhop
