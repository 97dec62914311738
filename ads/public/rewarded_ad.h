#pragma once
// RewardedAd: a full-screen video that grants a reward when watched.
// Threads and lifetime as BannerAd. OnUserRewardEarned carries the item, or
// no item when the Java SDK gave none: handlers test for it.

#include <memory>
#include <optional>
#include <string>

#include "ads/internal/event_forwarder.h"
#include "ads/public/event_args.h"
#include "ads/public/rewarded_item.h"
#include "ads/public/velmora_ads_error.h"

namespace velmora::ads {

class IRewardedAdClient;

class RewardedAd {
 public:
  /// @throws bridge::JavaException when Java cannot create it.
  explicit RewardedAd(const std::string& adUnitId);
  /// Over `client` (null: a rewarded ad that does nothing).
  RewardedAd(const std::string& adUnitId, std::shared_ptr<IRewardedAdClient> client);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void Load();
  void Show();
  void Destroy();

  AdEvent<EventArgs> OnAdLoaded;
  AdEvent<VelmoraAdsError> OnAdFailedToLoad;
  AdEvent<EventArgs> OnAdDisplayed;
  AdEvent<EventArgs> OnAdClosed;
  AdEvent<EventArgs> OnAdLeavingApplication;
  AdEvent<VelmoraAdsError> OnAdFailedToDisplay;
  AdEvent<std::optional<RewardedItem>> OnUserRewardEarned;

 private:
  void WireEvents();

  std::shared_ptr<IRewardedAdClient> _rewardedAdClient;
  EventForwarder forwarder_{this};
};

}  // namespace velmora::ads
