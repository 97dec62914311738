#pragma once
// VelmoraNativeClassNames: every Java name the ads client uses.

namespace velmora::ads {

struct VelmoraNativeClassNames {
  static constexpr const char* OnVelmoraAdsInitializationCompleted =
      "com.velmora.sdk.ads.initialization.OnVelmoraAdsInitializationCompleted";
  static constexpr const char* VelmoraAdsClassName = "com.velmora.sdk.ads.VelmoraAds";
  static constexpr const char* AdapterStatusEnumName = "com.velmora.sdk.ads.initialization.AdNetworkStatus$State";
  static constexpr const char* BannerAdSizeClassName = "com.velmora.sdk.ads.core.banner.BannerAdSize";
  static constexpr const char* SettingsClassName = "com.velmora.sdk.ads.utils.settings.Settings";
  static constexpr const char* BannerAdListener = "com.velmora.sdk.ads.bridge.banner.BridgeBannerAdListener";
  static constexpr const char* BannerAdClassName = "com.velmora.sdk.ads.bridge.banner.BridgeBannerAd";
  /// Interstitials use the generic base listener.
  static constexpr const char* InterstitialAdListener = "com.velmora.sdk.ads.bridge.BridgeBaseAdListener";
  static constexpr const char* InterstitialAdClassName = "com.velmora.sdk.ads.bridge.interstitial.BridgeInterstitialAd";
  static constexpr const char* RewardedAdListener = "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedAdListener";
  static constexpr const char* RewardedVideoAdClassName = "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedVideoAd";
  /// The engine's Java player class; its static field "currentActivity" is
  /// the host activity.
  static constexpr const char* PlayerActivityClassName = "com.skyhop.engine.SkyhopPlayerActivity";
  static constexpr const char* CurrentActivityField = "currentActivity";
  /// The state value "getState" is compared with.
  static constexpr const char* ReadyField = "READY";
  static constexpr const char* ArrayClassName = "java.lang.reflect.Array";
  static constexpr const char* StringClassName = "java.lang.String";
};

}  // namespace velmora::ads
