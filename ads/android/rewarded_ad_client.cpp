/*
 * Drives one Java rewarded ad and listens to it, adding a reward handler to the shared ones. The
 * reward travels from the Java item through onUserRewardEarned to the event's subscribers.
 */
#include "ads/android/rewarded_ad_client.h"

#include <cstdint>
#include <optional>

#include "ads/android/velmora_native_class_names.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

RewardedAdClient::RewardedAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils)
    : AdClient(VelmoraNativeClassNames::RewardedAdListener, errorUtils),
      _nativeRewardedVideoAd(factory.CreateRewardedAdJavaObject(ImplementListener())) {}

bridge::JObject RewardedAdClient::ImplementListener() {
  ImplementAdListener(this);
  Implement("onUserRewardEarned", [this](const bridge::JArgs& args) { onUserRewardEarned(args); });
  return JavaObject();
}

// Detaches before onUserRewardEarned_ is destroyed, which happens ahead of the base destructor.
RewardedAdClient::~RewardedAdClient() { Detach(); }

// A missing or null argument still raises the event, with an empty item, so subscribers must check
// it. A Java item whose getAmount returns 10 arrives as a RewardedItem built from 10.
void RewardedAdClient::onUserRewardEarned(const bridge::JArgs& args) {
  std::optional<RewardedItem> item;
  if (!args.empty() && !args[0].IsNull()) item.emplace(args[0].AsObject().Call<int32_t>("getAmount"));
  if (!onUserRewardEarned_.HasSubscribers()) return;
  onUserRewardEarned_.Raise(this, item);
}

void RewardedAdClient::Create(const std::string& adUnitId) {
  _nativeRewardedVideoAd.CallVoid("create", {bridge::JValue(adUnitId)});
}

void RewardedAdClient::Load() { _nativeRewardedVideoAd.CallVoid("load"); }
void RewardedAdClient::Show() { _nativeRewardedVideoAd.CallVoid("show"); }
void RewardedAdClient::Destroy() { _nativeRewardedVideoAd.CallVoid("destroy"); }

}  // namespace velmora::ads
