#pragma once
// InterstitialAd: a full-screen advert shown between game screens. Built
// with one id (video unit) or two (video unit, static unit). Threads and
// lifetime as BannerAd; there is no hide.

#include <memory>
#include <string>

#include "ads/internal/event_forwarder.h"
#include "ads/public/event_args.h"
#include "ads/public/velmora_ads_error.h"

namespace velmora::ads {

class IInterstitialAdClient;

class InterstitialAd {
 public:
  /// @throws bridge::JavaException when Java cannot create it.
  InterstitialAd(const std::string& vastAdUnitId, const std::string& staticAdUnitId);
  explicit InterstitialAd(const std::string& vastAdUnitId);
  /// Over `client` (null: an interstitial that does nothing).
  InterstitialAd(const std::string& vastAdUnitId, const std::string& staticAdUnitId,
                 std::shared_ptr<IInterstitialAdClient> client);
  InterstitialAd(const std::string& vastAdUnitId, std::shared_ptr<IInterstitialAdClient> client);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void Load();
  void Show();
  void Destroy();

  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<VelmoraAdsError> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdDisplayed;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeavingApplication;
  AdEvent<VelmoraAdsError> OnAdFailedToDisplay;

 private:
  void WireEvents();

  std::shared_ptr<IInterstitialAdClient> _interstitialAdClient;
  EventForwarder forwarder_{this};
};

}  // namespace velmora::ads
