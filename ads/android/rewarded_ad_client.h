#pragma once
// RewardedAdClient: the Android rewarded-video client, the Java listener
// "BridgeRewardedAdListener" of its own Java "BridgeRewardedVideoAd".
// Threads and lifetime as BannerAdClient. A reward call builds its payload
// first, whether or not anyone listens: "getAmount" of the Java item, or no
// item when Java gave none.

#include <optional>
#include <string>

#include "ads/android/ad_listener_proxy.h"
#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/internal/i_rewarded_ad_client.h"
#include "bridge/jobject.h"

namespace velmora::ads {

class RewardedAdClient : public AdClient<IRewardedAdClient> {
 public:
  /// @throws bridge::JavaException when the Java rewarded ad cannot be built.
  RewardedAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils);
  ~RewardedAdClient() override;

  AdEvent<std::optional<RewardedItem>>& OnUserRewardEarned() override { return onUserRewardEarned_; }

  void Create(const std::string& adUnitId) override;  ///< "create"(adUnitId)
  void Load() override;                               ///< "load"
  void Show() override;                               ///< "show"
  void Destroy() override;                            ///< "destroy"

  const bridge::JObject& NativeRewardedVideoAd() const { return _nativeRewardedVideoAd; }

 private:
  bridge::JObject ImplementListener();
  void onUserRewardEarned(const bridge::JArgs& args);

  AdEvent<std::optional<RewardedItem>> onUserRewardEarned_;
  bridge::JObject _nativeRewardedVideoAd;
};

}  // namespace velmora::ads
