#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace railhop {

class InterstitialAd;

// The three advertising services the game talks to. On the desktop one
// provider stands behind all of them: each service keeps its own stock of
// one advertisement, and showing one puts a full-screen card over the game.
enum class AdService { Mediation, Interstitial, Video };

// "mediation", "interstitial", "video".
std::optional<AdService> adServiceFromName(std::string_view name);
std::string_view adServiceName(AdService service);

struct AdProviderOptions {
    // Off (--no-ads): nothing ever becomes ready and interstitial loads fail.
    bool enabled = true;
    // Real seconds from a load request to the advertisement being ready.
    float fillDelaySeconds = 1.5f;
    // True: every service starts on AdFill::Auto. False (headless runs):
    // every service starts NotReady, so that only a script decides what shows.
    bool startReady = true;
    // The card's texts. The tips are shown in turn, one per card.
    std::vector<std::string> tips;
    std::string heading = "Tip";
    std::string closeHint = "Tap to continue";
};

// Whether loads fill. Auto: a load is ready fillDelaySeconds later. Ready:
// every load is ready at the next frame. NotReady: nothing fills, and an
// advertisement already in stock is withdrawn.
enum class AdFill { Auto, Ready, NotReady };

// Stocks and shows advertisements. Everything, callbacks included, happens
// on the main thread: loads fill in the animate phase of a frame. One card
// is on screen at a time; it survives scene loads and goes away when tapped.
class AdProvider : public engine::System {
public:
    static constexpr int kCardSortOrder = 1000;

    AdProvider(engine::Runtime& runtime, AdProviderOptions options);
    ~AdProvider() override;
    AdProvider(const AdProvider&) = delete;
    AdProvider& operator=(const AdProvider&) = delete;

    bool enabled() const { return options_.enabled; }
    void setTips(std::vector<std::string> tips) { options_.tips = std::move(tips); }

    // Readiness control for scripts and tests.
    void setFill(AdService service, AdFill fill);
    AdFill fill(AdService service) const;

    // Mediation service: serves interstitials once initialised.
    void initializeMediation(const std::string& appKey);
    bool mediationInitialized() const { return mediationKey_.has_value(); }
    void validateMediationIntegration();
    void loadMediationInterstitial();
    bool isMediationInterstitialReady() const;
    void showMediationInterstitial();

    // Interstitial service: the caller creates, loads, shows and disposes
    // each interstitial itself.
    bool interstitialsInitialized() const { return interstitialsInitialized_; }
    void initializeInterstitials() { interstitialsInitialized_ = true; }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& placementId);

    // Video service: named placements, stocked from initialisation on and
    // again after every show.
    bool videoSupported() const { return true; }
    bool videoInitialized() const { return videoGameId_.has_value(); }
    void initializeVideo(const std::string& gameId, bool testMode);
    bool isVideoReady(const std::string& placement) const;
    // Shows the placement's content when it is ready; false otherwise.
    bool showVideo(const std::string& placement);

    // Held, no card opens: a stretch of play gone through again shows none.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    // The card.
    bool cardShowing() const { return card_ != nullptr; }
    engine::GameObject* card() const { return card_; }
    // What a tap on the card does.
    void closeCard();
    // For tests and scripts: every card shown so far, by service, oldest
    // first, and how many loads each service was asked for.
    const std::vector<AdService>& shown() const { return shown_; }
    int loadsRequested(AdService service) const { return loadsRequested_[static_cast<int>(service)]; }

    void animate() override;
    void forget(engine::GameObject& object) override;

private:
    friend class InterstitialAd;

    struct Stock {
        AdFill fill = AdFill::Auto;
        bool loading = false;
        double readyAt = 0;
        bool ready = false;
    };

    Stock& stock(AdService service) { return stocks_[static_cast<int>(service)]; }
    const Stock& stock(AdService service) const { return stocks_[static_cast<int>(service)]; }
    void request(AdService service);
    void settle(AdService service);
    // onGone(true) after a tap closed the card, onGone(false) when it was
    // destroyed some other way.
    bool openCard(AdService service, std::function<void(bool closed)> onGone);
    void settleInterstitials();
    bool fills(AdFill fill, double readyAt) const;
    double now() const;

    engine::Runtime& runtime_;
    AdProviderOptions options_;
    Stock stocks_[3];
    std::optional<std::string> mediationKey_;
    bool interstitialsInitialized_ = false;
    std::optional<std::string> videoGameId_;
    std::vector<std::weak_ptr<InterstitialAd>> interstitials_;
    engine::GameObject* card_ = nullptr;
    bool held_ = false;
    std::function<void(bool)> onCardGone_;
    size_t nextTip_ = 0;
    std::vector<AdService> shown_;
    int loadsRequested_[3] = {0, 0, 0};
};

// One interstitial of the interstitial service: created (not loaded) ->
// loaded (valid) -> shown -> closed; disposing it at any point ends it.
class InterstitialAd {
public:
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onImpression;
    std::function<void()> onClosed;
    // After the card of this interstitial is gone, closed or not.
    std::function<void()> onActivityDestroyed;

    InterstitialAd(AdProvider& provider, std::string placementId);

    const std::string& placementId() const { return placementId_; }
    void load();
    // Loaded and not yet shown or disposed.
    bool isValid() const { return state_ == State::Loaded; }
    void show();
    void dispose();
    bool disposed() const { return state_ == State::Disposed; }

private:
    friend class AdProvider;
    enum class State { Created, Loading, Loaded, Shown, Disposed };

    AdProvider* provider_;
    std::string placementId_;
    State state_ = State::Created;
    double readyAt_ = 0;
    bool failing_ = false;  // a load refused while advertising is off, reported at the next frame
};

}  // namespace railhop
