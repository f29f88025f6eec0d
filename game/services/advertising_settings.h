#pragma once

#include <string>

namespace railhop {

// The advertising services' identifiers and the store page. Only the
// services and the store know what they mean.
struct AdvertisingSettings {
    // The mediation service's application key: 8 hexadecimal characters.
    std::string mediationAppKey = "5c2a91e7";
    // The interstitial service's placement: two 15-digit numbers joined by "_".
    std::string interstitialPlacementId = "318640247751204_318640591084503";
    // The video service's game identifier: 7 digits, the same on both platforms.
    std::string videoGameIdAndroid = "4127539";
    std::string videoGameIdIos = "4127539";
    bool videoTestMode = false;
    // The developer's page of the app store.
    std::string storePageUrl = "https://play.google.com/store/apps/developer?id=Railhop+Studio";
};

}  // namespace railhop
