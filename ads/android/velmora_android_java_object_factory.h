#pragma once
// VelmoraAndroidJavaObjectFactory: builds the Java bridge object of each ad
// format, (host activity, listener proxy).

#include "bridge/jobject.h"

namespace velmora::ads {

class VelmoraAndroidJavaObjectFactory {
 public:
  virtual ~VelmoraAndroidJavaObjectFactory() = default;
  /// The process-wide factory, created on first use.
  static VelmoraAndroidJavaObjectFactory& Instance();

  /// new BridgeBannerAd(activity, listener). @throws bridge::JavaException
  virtual bridge::JObject CreateBannerAdJavaObject(const bridge::JObject& listener);
  /// new BridgeInterstitialAd(activity, listener). @throws bridge::JavaException
  virtual bridge::JObject CreateInterstitialAdJavaObject(const bridge::JObject& listener);
  /// new BridgeRewardedVideoAd(activity, listener). @throws bridge::JavaException
  virtual bridge::JObject CreateRewardedAdJavaObject(const bridge::JObject& listener);
};

/// The host activity: the player class's static field "currentActivity".
bridge::JObject CurrentActivity();

}  // namespace velmora::ads
