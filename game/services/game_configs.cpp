/*
 * Chooses which advertising service answers a named placement and schedules the loads that restock
 * it. awake() publishes the instance and initialises two services before start() queues the first
 * loads and the move to the menu. ShowAd tests readiness in an order that depends on the
 * placement, shows at most one advertisement directly, and queues reloads on a short delay.
 * Interstitial events come back through callbacks that update the flags of the current instance.
 */
#include "game/services/game_configs.h"

#include "engine/app/url_opener.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "game/core/saved_progress.h"
#include "game/services/ad_provider.h"

namespace railhop {

GameConfigs::~GameConfigs() {
    // Leaves the pointer alone if a later instance has taken it over.
    if (mee == this) mee = nullptr;
}

AdProvider* GameConfigs::ads() const { return runtime().system<AdProvider>(); }

void GameConfigs::awake() {
    mee = this;
    gameObject().keepAcrossLoads();
    AdProvider* provider = ads();
    if (!provider) return;
    if (!provider->interstitialsInitialized()) provider->initializeInterstitials();
    provider->initializeMediation(settings.mediationAppKey);
}

void GameConfigs::start() {
    // The first loads are requested at 0.2 seconds and the menu at 1 second. With the provider's
    // default fill delay of 1.5 seconds, stock arrives after the scene change, so this component
    // has to outlive the boot scene.
    invoke(&GameConfigs::RequestAd, kRequestAdDelay);
    invoke(&GameConfigs::LoadMenu, kLoadMenuDelay);
    // Written only when the key is absent, so a value stored earlier is never overwritten.
    if (auto* prefs = runtime().system<engine::Preferences>(); prefs && !prefs->store().hasKey(kIsFirstTimeKey)) {
        prefs->store().setInt(kIsFirstTimeKey, 1);
    }
    if (AdProvider* provider = ads()) provider->validateMediationIntegration();
}

void GameConfigs::onDestroy() {
    // Disposed explicitly because dropping this reference does not end an interstitial that
    // something else still holds.
    if (interstitialAd) interstitialAd->dispose();
    interstitialAd.reset();
    engine::log("InterstitialAdTest was destroyed!");
}

void GameConfigs::LoadMenu() {
    if (!sceneAfterBoot.empty()) runtime().loadScene(sceneAfterBoot);
}

bool GameConfigs::ShowMoreGames() {
    auto* urls = runtime().system<engine::UrlOpenerSystem>();
    return urls && urls->open(settings.storePageUrl);
}

void GameConfigs::RequestAd() {
    RequestMirelAd();
    LoadVornInterstitial();
}

void GameConfigs::RequestMirelAd() {
    if (AdProvider* provider = ads()) provider->loadMediationInterstitial();
}

void GameConfigs::LoadVornInterstitial() {
    AdProvider* provider = ads();
    if (!provider) return;
    // The one before is dropped without being disposed.
    interstitialAd = provider->createInterstitial(settings.interstitialPlacementId);
    // An interstitial can outlive its turn here (its card keeps it until
    // closed), so its callbacks reach the component through `mee`.
    InterstitialAd* ad = interstitialAd.get();
    ad->onLoaded = [] {
        engine::log("Interstitial ad loaded.");
        if (!mee) return;
        mee->isLoaded = true;
        mee->didClose = false;
    };
    ad->onFailedToLoad = [](const std::string& error) {
        engine::log("Interstitial ad failed to load with error: {}", error);
    };
    ad->onImpression = [] { engine::log("Interstitial ad logged impression."); };
    // Captures a plain pointer: a shared_ptr stored in the interstitial's own callback would keep
    // the interstitial alive through itself.
    ad->onClosed = [ad] {
        engine::log("Interstitial ad did close.");
        if (mee) mee->didClose = true;
        // The closed one, not whichever is held now: a reload may already
        // have replaced it, and its successor must stay usable.
        ad->dispose();
    };
    ad->onActivityDestroyed = [] {
        // If no instance is left, the flag cannot be read and the messages are logged anyway.
        if (mee && mee->didClose) return;
        engine::log("Interstitial activity destroyed without being closed first.");
        engine::log("Game should resume.");
    };
    // Called last, so the callbacks are in place before any result can be reported.
    ad->load();
}

void GameConfigs::ShowVornInterstitial() {
    if (!isLoaded || !interstitialAd) return;
    interstitialAd->show();
    // Until another onLoaded sets the flag again, further calls return at the check above.
    isLoaded = false;
}

void GameConfigs::ShowMirelAd() {
    if (AdProvider* provider = ads()) provider->showMediationInterstitial();
}

void GameConfigs::ShowVideoAd() { startRoutine(ShowAdWhenReady()); }

engine::Routine GameConfigs::ShowAdWhenReady() {
    while (!VideoReady()) co_await engine::waitSeconds(kVideoPollSeconds);
    // ads() cannot be null here: VideoReady() has just returned true, and the routine does not
    // suspend in between.
    ads()->showVideo(placementId);
}

bool GameConfigs::InterstitialReady() const { return interstitialAd && interstitialAd->isValid(); }

bool GameConfigs::MediationReady() const {
    const AdProvider* provider = ads();
    return provider && provider->isMediationInterstitialReady();
}

bool GameConfigs::VideoReady() const {
    const AdProvider* provider = ads();
    return provider && provider->isVideoReady(placementId);
}

void GameConfigs::ShowAd(const std::string& placement) {
    const auto reloadInterstitial = [this] { invoke(&GameConfigs::LoadVornInterstitial, kReloadDelay); };
    const auto reloadMediation = [this] { invoke(&GameConfigs::RequestMirelAd, kReloadDelay); };

    if (placement == "levelcomplete") {
        // Order here is video, interstitial, mediation. A ready video queues no reload, since it
        // uses up neither of the other two stocks.
        if (VideoReady()) {
            ShowVideoAd();
        } else if (InterstitialReady()) {
            ShowVornInterstitial();
            reloadInterstitial();
        } else {
            if (MediationReady()) ShowMirelAd();
            reloadMediation();
            reloadInterstitial();
        }
    } else if (placement == "levelfail") {
        // Order here is mediation, video, interstitial. With only a video ready, it is shown and
        // mediation is still asked to reload for next time.
        if (MediationReady()) {
            ShowMirelAd();
            reloadMediation();
        } else if (VideoReady()) {
            ShowVideoAd();
            reloadMediation();
        } else {
            // Both reloads are queued even when nothing could be shown, so a later call may find
            // stock.
            if (InterstitialReady()) ShowVornInterstitial();
            reloadInterstitial();
            reloadMediation();
        }
    } else if (placement == "levelselection" || placement == "busselection") {
        // Order here is interstitial, mediation, video; when the interstitial is ready, mediation
        // is left as it is.
        if (InterstitialReady()) {
            ShowVornInterstitial();
            reloadInterstitial();
        } else {
            if (MediationReady()) {
                ShowMirelAd();
            } else if (VideoReady()) {
                ShowVideoAd();
            }
            reloadMediation();
            reloadInterstitial();
        }
    } else {
        // Any other name, such as "pause", lands here.
        if (InterstitialReady()) {
            ShowVornInterstitial();
            reloadInterstitial();
        } else {
            // The video is asked for untested: its routine waits until it is ready.
            if (MediationReady()) {
                ShowMirelAd();
            } else {
                ShowVideoAd();
            }
            reloadInterstitial();
            reloadMediation();
        }
    }
}

}  // namespace railhop
