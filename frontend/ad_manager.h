// The full-screen card shown at the start of each day: AdManager drives an interstitial provider
// (load one when created, show it one second into the scene "Game", load the next after it closes
// or fails to show). The default provider never touches the network: its card is the game's own,
// a tip about inspection in the current language, ready at once and closed by a click or a key.
// The preference "AdCards" = 0 turns the cards off.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace gw {

// One loaded interstitial.
class InterstitialAd {
 public:
  struct Events {
    std::function<void()> clicked, shown, failedToShow, impression, dismissed;
  };
  virtual ~InterstitialAd() = default;
  virtual void show() = 0;
  // Lets the ad go; no event comes after it.
  virtual void destroy() = 0;
  Events events;
};

// Loads interstitials for an ad unit; delivers each through the loaded or the failed event.
class InterstitialLoader {
 public:
  virtual ~InterstitialLoader() = default;
  std::function<void(std::shared_ptr<InterstitialAd>)> onLoaded;
  std::function<void(const std::string&)> onFailedToLoad;
  virtual void request(const std::string& adUnitId) = 0;
};

// Makes the loader AdManager uses; the local cards by default.
using LoaderFactory = std::function<std::unique_ptr<InterstitialLoader>(eng::Component& owner)>;

class AdManager : public eng::Component {
 public:
  static constexpr float kShowDelay = 1;  // seconds of scaled time into the scene "Game"
  // The ad unit every request names; a build setting.
  static const char* const kAdUnitId;
  // Replaced by tests and by builds with another provider.
  static LoaderFactory& loaderFactory();

  void onCreate() override;
  void onDestroy() override;

  void ShowAd();
  void ShowInterstitial();
  void RequestInterstitial();
  void DestroyInterstitial();

  void HandleInterstitialLoaded(std::shared_ptr<InterstitialAd> ad);
  void HandleInterstitialFailedToLoad(const std::string& error);
  void HandleInterstitialDismissed();
  void HandleInterstitialFailedToShow();
  void HandleAdClicked() {}
  void HandleInterstitialShown() {}
  void HandleImpression() {}

  bool hasAd() const { return static_cast<bool>(interstitial_); }
  InterstitialLoader* loader() const { return loader_.get(); }

 private:
  std::unique_ptr<InterstitialLoader> loader_;
  std::shared_ptr<InterstitialAd> interstitial_;
  std::shared_ptr<InterstitialAd> retired_;  // the ad destroyed last
};

}  // namespace gw
