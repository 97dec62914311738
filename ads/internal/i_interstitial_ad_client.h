#pragma once
// IInterstitialAdClient: the platform side of an InterstitialAd. Its events
// are raised on the platform's listener threads with the client as sender.

#include <string>

#include "ads/public/event_args.h"
#include "ads/public/velmora_ads_error.h"

namespace velmora::ads {

class IInterstitialAdClient {
 public:
  virtual ~IInterstitialAdClient() = default;

  virtual AdEvent<EventArgs>& OnAdLoaded() = 0;
  virtual AdEvent<VelmoraAdsError>& OnAdFailedToLoad() = 0;
  virtual AdEvent<EventArgs>& OnAdDisplayed() = 0;
  virtual AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() = 0;
  virtual AdEvent<EventArgs>& OnAdClosed() = 0;
  virtual AdEvent<EventArgs>& OnAdLeftApplication() = 0;

  virtual void Create(const std::string& vastAdUnitId, const std::string& staticAdUnitId) = 0;
  virtual void Create(const std::string& vastAdUnitId) = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

}  // namespace velmora::ads
