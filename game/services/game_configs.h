#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/core/shared_state.h"
#include "game/services/advertising_settings.h"

namespace railhop {

class AdProvider;
class InterstitialAd;

// The boot scene's advertising component, kept across scene loads: keeps
// the three advertising services stocked, shows an advertisement for a named
// placement ("pause", "levelcomplete", "levelselection", ...) from the first
// service that is ready, opens the store page for the bridge, and moves the
// game on to the menu. Callers reach it through `mee`.
class GameConfigs : public engine::Behaviour {
public:
    static constexpr float kRequestAdDelay = 0.2f;
    static constexpr float kLoadMenuDelay = 1.0f;
    static constexpr float kReloadDelay = 0.3f;
    static constexpr float kVideoPollSeconds = 0.25f;

    std::shared_ptr<InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    static inline GameConfigs* mee = nullptr;
    static inline engine::SharedState<&mee> meeReset;
    std::string placementId = "video";
    AdvertisingSettings settings;
    // Where the game goes a second after boot; empty when the player started
    // straight in a scene (the command line's --scene).
    std::string sceneAfterBoot = "Menu";

    void ShowAd(const std::string& placement);
    // Opens the configured store page in the desktop's browser; false when
    // it could not be opened.
    bool ShowMoreGames();
    void RequestAd();
    void RequestMirelAd();
    void LoadVornInterstitial();
    void ShowVornInterstitial();
    void ShowMirelAd();
    void ShowVideoAd();
    void LoadMenu();

    ~GameConfigs() override;
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine ShowAdWhenReady();
    AdProvider* ads() const;
    bool InterstitialReady() const;
    bool MediationReady() const;
    bool VideoReady() const;
};

}  // namespace railhop
