/*
 * Keeps one interstitial in hand and replaces it after use. On creation it takes a loader from the
 * factory, hooks up its callbacks and requests an ad; a loaded ad is stored with its events bound
 * to this component. When it is dismissed or fails to show, it is destroyed and the next is
 * requested.
 */
#include "frontend/ad_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "frontend/local_cards.h"

#ifndef GW_AD_UNIT_ID
#define GW_AD_UNIT_ID "gatewatch-local-card"
#endif

namespace gw {

const char* const AdManager::kAdUnitId = GW_AD_UNIT_ID;

// Returned by reference so that it can be assigned. A manager reads it once, in onCreate, so a
// replacement must be set before that.
LoaderFactory& AdManager::loaderFactory() {
  static LoaderFactory factory = [](eng::Component& owner) -> std::unique_ptr<InterstitialLoader> {
    return std::make_unique<LocalCardLoader>(owner);
  };
  return factory;
}

void AdManager::onCreate() {
  bindOperation("ShowAd", [this] { ShowAd(); });
  bindOperation("ShowInterstitial", [this] { ShowInterstitial(); });
  loader_ = loaderFactory()(*this);
  if (!loader_) return;
  // The callbacks are set before the first request, because a loader may answer from inside
  // request().
  loader_->onLoaded = [this](std::shared_ptr<InterstitialAd> ad) { HandleInterstitialLoaded(std::move(ad)); };
  loader_->onFailedToLoad = [this](const std::string& error) { HandleInterstitialFailedToLoad(error); };
  RequestInterstitial();
  if (runtime().sceneName() == "Game") invoke("ShowAd", kShowDelay);
}

void AdManager::onDestroy() {
  DestroyInterstitial();
  // The retired ad's handlers capture this, and someone else may still share ownership of the ad.
  if (retired_) retired_->events = {};  // nothing may call back into a manager that is gone
  retired_.reset();
  if (loader_) {
    loader_->onLoaded = nullptr;
    loader_->onFailedToLoad = nullptr;
  }
}

void AdManager::RequestInterstitial() {
  if (loader_) loader_->request(kAdUnitId);
}

void AdManager::ShowAd() {
  eng::logInfo("AD");
  ShowInterstitial();
}

void AdManager::ShowInterstitial() {
  // Does nothing if no ad has arrived by then; the show is not queued for later.
  if (interstitial_) interstitial_->show();
}

void AdManager::DestroyInterstitial() {
  if (!interstitial_) return;
  interstitial_->destroy();
  // Kept until the next one goes: its event handler may be the caller still running.
  retired_ = std::move(interstitial_);
}

void AdManager::HandleInterstitialLoaded(std::shared_ptr<InterstitialAd> ad) {
  // A null ad is ignored and leaves the current one in place.
  if (!ad) return;
  DestroyInterstitial();
  interstitial_ = std::move(ad);
  auto& e = interstitial_->events;
  e.clicked = [this] { HandleAdClicked(); };
  e.shown = [this] { HandleInterstitialShown(); };
  e.failedToShow = [this] { HandleInterstitialFailedToShow(); };
  e.impression = [this] { HandleImpression(); };
  e.dismissed = [this] { HandleInterstitialDismissed(); };
}

void AdManager::HandleInterstitialFailedToLoad(const std::string& error) {
  // Only logs: a failed load is not retried from here.
  eng::logInfo("ad: none loaded (", error, ")");
}

void AdManager::HandleInterstitialDismissed() {
  DestroyInterstitial();
  RequestInterstitial();
}

void AdManager::HandleInterstitialFailedToShow() {
  DestroyInterstitial();
  RequestInterstitial();
}

}  // namespace gw
