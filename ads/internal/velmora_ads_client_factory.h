#pragma once
// VelmoraAdsClientFactory: picks the platform clients. This desktop build
// counts as the Android platform (its Java side is the in-process bridge
// runtime), so every operation gives the Android client; on a platform
// without one they would give null, and the public objects then do nothing.

#include <memory>

#include "ads/internal/i_banner_ad_client.h"
#include "ads/internal/i_interstitial_ad_client.h"
#include "ads/internal/i_rewarded_ad_client.h"
#include "ads/internal/i_velmora_ads_client.h"

namespace velmora::ads {

class VelmoraAdsClientFactory {
 public:
  /// True on the Android platform (always, in this build).
  static constexpr bool IsAndroid() { return true; }

  /// The VelmoraAdsClient singleton (never destroyed).
  static IVelmoraAdsClient* CreateVelmoraAdsClient();
  /// A new Android client each, built with the factory and error-reader singletons.
  static std::shared_ptr<IBannerAdClient> CreateBannerAdClient();
  static std::shared_ptr<IInterstitialAdClient> CreateInterstitialAdClient();
  static std::shared_ptr<IRewardedAdClient> CreateRewardedAdClient();
};

}  // namespace velmora::ads
