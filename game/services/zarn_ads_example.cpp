#include "game/services/zarn_ads_example.h"

#include "engine/ads/ad_provider.h"
#include "engine/core/runtime.h"

namespace railhop {

void ZarnAdsExample::start() {
    engine::AdProvider* provider = runtime().system<engine::AdProvider>();
    if (!provider || !provider->videoSupported() || provider->videoInitialized()) return;
    provider->initializeVideo(androidGameId, testMode);
}

}  // namespace railhop
