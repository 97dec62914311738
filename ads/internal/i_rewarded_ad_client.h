#pragma once
// IRewardedAdClient: the platform side of a RewardedAd. Its events are
// raised on the platform's listener threads with the client as sender; the
// reward event carries no item when the platform gave none.

#include <optional>
#include <string>

#include "ads/public/event_args.h"
#include "ads/public/rewarded_item.h"
#include "ads/public/velmora_ads_error.h"

namespace velmora::ads {

class IRewardedAdClient {
 public:
  virtual ~IRewardedAdClient() = default;

  virtual AdEvent<EventArgs>& OnAdLoaded() = 0;
  virtual AdEvent<VelmoraAdsError>& OnAdFailedToLoad() = 0;
  virtual AdEvent<EventArgs>& OnAdDisplayed() = 0;
  virtual AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() = 0;
  virtual AdEvent<EventArgs>& OnAdClosed() = 0;
  virtual AdEvent<EventArgs>& OnAdLeftApplication() = 0;
  virtual AdEvent<std::optional<RewardedItem>>& OnUserRewardEarned() = 0;

  virtual void Create(const std::string& adUnitId) = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

}  // namespace velmora::ads
