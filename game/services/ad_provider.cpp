/*
 * Runs three advertising services that share one card. A load notes when it falls due, animate
 * turns due loads into stock and fires the load callbacks, and a show call spends the stock by
 * opening the card. Mediation and video keep one ad each in a Stock, while interstitials are
 * objects with their own state. The card ends through closeCard or forget, which tell its callback
 * whether it was closed or lost. Without calls to animate, no load completes.
 */
#include "game/services/ad_provider.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/services/ad_card.h"

namespace railhop {
namespace {

// The order must match the values of AdService, since the two functions below cast between index
// and enum.
constexpr std::string_view kServiceNames[] = {"mediation", "interstitial", "video"};

}  // namespace

std::optional<AdService> adServiceFromName(std::string_view name) {
    for (int i = 0; i < 3; ++i) {
        if (kServiceNames[i] == name) return static_cast<AdService>(i);
    }
    return std::nullopt;
}

std::string_view adServiceName(AdService service) { return kServiceNames[static_cast<int>(service)]; }

AdProvider::AdProvider(engine::Runtime& runtime, AdProviderOptions options)
    : runtime_(runtime), options_(std::move(options)) {
    const AdFill initial = options_.startReady ? AdFill::Auto : AdFill::NotReady;
    for (Stock& s : stocks_) s.fill = initial;
}

// The card's objects belong to the runtime, which tears them down itself.
AdProvider::~AdProvider() = default;

double AdProvider::now() const { return runtime_.time().realtimeSinceStartup; }

// Decides whether a waiting load may complete now. Switched-off advertising overrules even Ready;
// Ready ignores the delay, and Auto waits for it: a load requested at 10 s with a delay of 2 s
// completes from 12 s on.
bool AdProvider::fills(AdFill fill, double readyAt) const {
    if (!options_.enabled) return false;
    switch (fill) {
        case AdFill::Ready:
            return true;
        case AdFill::NotReady:
            return false;
        case AdFill::Auto:
            return now() >= readyAt;
    }
    return false;
}

void AdProvider::setFill(AdService service, AdFill fill) {
    Stock& s = stock(service);
    s.fill = fill;
    if (fill != AdFill::NotReady) return;
    // Withdraw what is in stock; it comes back as a load still waiting.
    if (service == AdService::Interstitial) {
        for (auto& weak : interstitials_) {
            auto ad = weak.lock();
            // Only Loaded ads go back, so one already on the card is left alone. readyAt_ keeps
            // its old time, so a later change to Auto brings the ad back without a new delay once
            // that time has passed.
            if (ad && ad->state_ == InterstitialAd::State::Loaded) ad->state_ = InterstitialAd::State::Loading;
        }
    } else if (s.ready) {
        s.ready = false;
        s.loading = true;
    }
}

AdFill AdProvider::fill(AdService service) const { return stock(service).fill; }

void AdProvider::request(AdService service) {
    // Counted before the check below, so a request that finds an ad in stock or on its way still
    // adds to the total.
    ++loadsRequested_[static_cast<int>(service)];
    Stock& s = stock(service);
    if (s.ready || s.loading) return;
    s.loading = true;
    s.readyAt = now() + options_.fillDelaySeconds;
}

void AdProvider::settle(AdService service) {
    Stock& s = stock(service);
    if (s.loading && fills(s.fill, s.readyAt)) {
        s.loading = false;
        s.ready = true;
    }
}

// ---- mediation --------------------------------------------------------------

void AdProvider::initializeMediation(const std::string& appKey) { mediationKey_ = appKey; }

void AdProvider::validateMediationIntegration() {
    engine::log("Ads: mediation {}, {}", mediationKey_ ? "initialised" : "not initialised",
        options_.enabled ? "advertising on" : "advertising off");
}

void AdProvider::loadMediationInterstitial() {
    if (!mediationKey_) {
        engine::log("Ads: mediation load before initialisation ignored");
        return;
    }
    request(AdService::Mediation);
}

bool AdProvider::isMediationInterstitialReady() const { return stock(AdService::Mediation).ready; }

void AdProvider::showMediationInterstitial() {
    Stock& s = stock(AdService::Mediation);
    // The stock is spent only after the card has opened; a refused card leaves the ad ready for
    // another try.
    if (!s.ready || !openCard(AdService::Mediation, {})) return;
    s.ready = false;
}

// ---- interstitial service -----------------------------------------------------

std::shared_ptr<InterstitialAd> AdProvider::createInterstitial(const std::string& placementId) {
    auto ad = std::make_shared<InterstitialAd>(*this, placementId);
    // The list holds weak pointers and does not keep ads alive, so entries whose ads are gone are
    // dropped before a new one is added.
    std::erase_if(interstitials_, [](const std::weak_ptr<InterstitialAd>& w) { return w.expired(); });
    interstitials_.push_back(ad);
    return ad;
}

void AdProvider::settleInterstitials() {
    // A callback may create or drop interstitials: work on a copy.
    std::vector<std::shared_ptr<InterstitialAd>> live;
    for (auto& weak : interstitials_) {
        if (auto ad = weak.lock()) live.push_back(std::move(ad));
    }
    const AdFill f = stock(AdService::Interstitial).fill;
    for (auto& ad : live) {
        // load() only marks the failure and it is reported here, so the caller never gets the
        // callback from inside its own load() call. Flag and state are set first, so that
        // onFailedToLoad may call load() again.
        if (ad->failing_) {
            ad->failing_ = false;
            ad->state_ = InterstitialAd::State::Created;
            if (ad->onFailedToLoad) ad->onFailedToLoad("advertising is switched off");
        } else if (ad->state_ == InterstitialAd::State::Loading && fills(f, ad->readyAt_)) {
            ad->state_ = InterstitialAd::State::Loaded;
            if (ad->onLoaded) ad->onLoaded();
        }
    }
}

InterstitialAd::InterstitialAd(AdProvider& provider, std::string placementId)
    : provider_(&provider), placementId_(std::move(placementId)) {}

void InterstitialAd::load() {
    // A call while the ad is Loading neither counts nor restarts the delay.
    if (state_ != State::Created) return;
    ++provider_->loadsRequested_[static_cast<int>(AdService::Interstitial)];
    if (!provider_->enabled()) {
        failing_ = true;
        return;
    }
    state_ = State::Loading;
    readyAt_ = provider_->now() + provider_->options_.fillDelaySeconds;
}

void InterstitialAd::show() {
    if (state_ != State::Loaded) return;
    // The card keeps this interstitial alive until it is gone, so that its
    // callbacks still arrive when the caller has moved on to a new one.
    std::shared_ptr<InterstitialAd> self;
    for (auto& w : provider_->interstitials_) {
        // Finds the shared pointer that owns this ad by its address. An ad not in the list leaves
        // self empty, and its card callback then does nothing.
        if (auto ad = w.lock(); ad.get() == this) self = std::move(ad);
    }
    const bool opened = provider_->openCard(AdService::Interstitial, [self](bool closed) {
        // A disposed ad hears nothing. A card lost without being closed skips onClosed but still
        // reports onActivityDestroyed.
        if (!self || self->disposed()) return;
        if (closed && self->onClosed) self->onClosed();
        if (self->onActivityDestroyed) self->onActivityDestroyed();
    });
    // A refused card leaves the ad Loaded, so show() can be tried again, and no impression is
    // reported.
    if (!opened) return;
    state_ = State::Shown;
    if (onImpression) onImpression();
}

void InterstitialAd::dispose() {
    // Disposed makes load(), show() and the card's callback do nothing, and clearing failing_
    // drops a failure not yet reported.
    state_ = State::Disposed;
    failing_ = false;
}

// ---- video service ------------------------------------------------------------

void AdProvider::initializeVideo(const std::string& gameId, bool testMode) {
    videoGameId_ = gameId;
    if (testMode) engine::log("Ads: video service in test mode");
    // Starts the first load; later ones are requested when a video's card goes.
    request(AdService::Video);
}

bool AdProvider::isVideoReady(const std::string& placement) const {
    return videoGameId_ && !placement.empty() && stock(AdService::Video).ready;
}

bool AdProvider::showVideo(const std::string& placement) {
    if (!isVideoReady(placement)) return false;
    // The request waits until the card is gone, when ready has been cleared below; with ready
    // still set, it would be counted but load nothing.
    if (!openCard(AdService::Video, [this](bool) { request(AdService::Video); })) return false;
    stock(AdService::Video).ready = false;
    return true;
}

// ---- the card -------------------------------------------------------------------

bool AdProvider::openCard(AdService service, std::function<void(bool)> onGone) {
    if (card_ || !options_.enabled || held_) return false;
    AdCard::Texts texts{options_.heading, {}, options_.closeHint};
    if (!options_.tips.empty()) {
        // The remainder makes the tips go round: with three tips, a counter of 4 picks index 1.
        texts.tip = options_.tips[nextTip_ % options_.tips.size()];
        ++nextTip_;
    }
    card_ = &AdCard::build(runtime_, kCardSortOrder, texts, [this] { closeCard(); });
    onCardGone_ = std::move(onGone);
    shown_.push_back(service);
    return true;
}

void AdProvider::closeCard() {
    if (!card_) return;
    engine::GameObject* card = card_;
    // Cleared before the destruction, so that a forget() call for this object finds no match and
    // cannot send the callback false first.
    card_ = nullptr;
    runtime_.destroy(*card);
    // The exchange empties the slot before the call, so a callback that opens a new card can store
    // its own there without losing it.
    if (auto gone = std::exchange(onCardGone_, nullptr)) gone(true);
}

// Covers a card destroyed by something other than closeCard: the callback gets false, and a new
// card can open. Other objects are ignored.
void AdProvider::forget(engine::GameObject& object) {
    if (&object != card_) return;
    card_ = nullptr;
    if (auto gone = std::exchange(onCardGone_, nullptr)) gone(false);
}

void AdProvider::animate() {
    // These two settle before the interstitials, so an interstitial's callback that asks about
    // them sees this step's stock.
    settle(AdService::Mediation);
    settle(AdService::Video);
    settleInterstitials();
}

}  // namespace railhop
