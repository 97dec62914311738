#pragma once
// IBannerAdClient: the platform side of a BannerAd. Its events are raised on
// the platform's listener threads with the client as sender.

#include <string>

#include "ads/public/ad_position.h"
#include "ads/public/ad_size.h"
#include "ads/public/event_args.h"
#include "ads/public/velmora_ads_error.h"

namespace velmora::ads {

class IBannerAdClient {
 public:
  virtual ~IBannerAdClient() = default;

  virtual AdEvent<EventArgs>& OnAdLoaded() = 0;
  virtual AdEvent<VelmoraAdsError>& OnAdFailedToLoad() = 0;
  virtual AdEvent<EventArgs>& OnAdDisplayed() = 0;
  virtual AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() = 0;
  virtual AdEvent<EventArgs>& OnAdOpened() = 0;
  virtual AdEvent<EventArgs>& OnAdClosed() = 0;
  virtual AdEvent<EventArgs>& OnAdLeftApplication() = 0;
  virtual AdEvent<EventArgs>& OnAdHide() = 0;

  virtual void CreateBannerAdView(const std::string& adUnitId, AdSize adSize, AdPosition adPosition) = 0;
  virtual void LoadAd() = 0;
  virtual void ShowAd() = 0;
  virtual void HideAd() = 0;
  virtual void Destroy() = 0;
};

}  // namespace velmora::ads
