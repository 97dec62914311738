#pragma once
// RewardedAdClient: the Android rewarded-video client, the Java listener
// "BridgeRewardedAdListener" of its own Java "BridgeRewardedVideoAd".
// Threads and lifetime as BannerAdClient. A reward call builds its payload
// first, whether or not anyone listens: "getAmount" of the Java item, or no
// item when Java gave none.

#include <string>

#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/internal/i_rewarded_ad_client.h"
#include "bridge/jobject.h"
#include "bridge/jproxy.h"

namespace velmora::ads {

class RewardedAdClient : public bridge::JProxy, public IRewardedAdClient {
 public:
  /// @throws bridge::JavaException when the Java rewarded ad cannot be built.
  RewardedAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils);
  ~RewardedAdClient() override;

  AdEvent<EventArgs>& OnAdLoaded() override { return onAdLoaded_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToLoad() override { return onAdFailedToLoad_; }
  AdEvent<EventArgs>& OnAdDisplayed() override { return onAdDisplayed_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() override { return onAdFailedToDisplay_; }
  AdEvent<EventArgs>& OnAdClosed() override { return onAdClosed_; }
  AdEvent<EventArgs>& OnAdLeftApplication() override { return onAdLeftApplication_; }
  AdEvent<std::optional<RewardedItem>>& OnUserRewardEarned() override { return onUserRewardEarned_; }

  void Create(const std::string& adUnitId) override;  ///< "create"(adUnitId)
  void Load() override;                               ///< "load"
  void Show() override;                               ///< "show"
  void Destroy() override;                            ///< "destroy"

  const bridge::JObject& NativeRewardedVideoAd() const { return _nativeRewardedVideoAd; }

 private:
  bridge::JObject ImplementListener();
  void onUserRewardEarned(const bridge::JArgs& args);

  AdEvent<EventArgs> onAdLoaded_;
  AdEvent<VelmoraAdsError> onAdFailedToLoad_;
  AdEvent<EventArgs> onAdDisplayed_;
  AdEvent<VelmoraAdsError> onAdFailedToDisplay_;
  AdEvent<EventArgs> onAdClosed_;
  AdEvent<EventArgs> onAdLeftApplication_;
  AdEvent<std::optional<RewardedItem>> onUserRewardEarned_;
  bridge::JObject _nativeRewardedVideoAd;
  VelmoraAdsErrorUtils* _velmoraAdsErrorUtils = nullptr;
};

}  // namespace velmora::ads
