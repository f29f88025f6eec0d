#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/services/advertising_settings.h"

namespace railhop {

// Initialises the video service before its first frame, if it is not yet.
class ZarnAdsExample : public engine::Behaviour {
public:
    std::string androidGameId = AdvertisingSettings{}.videoGameIdAndroid;
    std::string iosGameId = AdvertisingSettings{}.videoGameIdIos;
    bool testMode = AdvertisingSettings{}.videoTestMode;

    void start() override;
};

}  // namespace railhop
