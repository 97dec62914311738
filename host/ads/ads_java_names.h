#pragma once
// The Java names of the stand-in ads library: the classes and listener
// methods the game's ads client calls, and the library's own classes for
// the objects it hands out (initialization status, adapter status, errors,
// reward items).

namespace host::ads {

struct AdsJavaNames {
  // Called by the client.
  static constexpr const char* VelmoraAds = "com.velmora.sdk.ads.VelmoraAds";
  static constexpr const char* Settings = "com.velmora.sdk.ads.utils.settings.Settings";
  static constexpr const char* BannerAdSize = "com.velmora.sdk.ads.core.banner.BannerAdSize";
  static constexpr const char* BannerAd = "com.velmora.sdk.ads.bridge.banner.BridgeBannerAd";
  static constexpr const char* InterstitialAd = "com.velmora.sdk.ads.bridge.interstitial.BridgeInterstitialAd";
  static constexpr const char* RewardedVideoAd = "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedVideoAd";
  static constexpr const char* AdapterState = "com.velmora.sdk.ads.initialization.AdNetworkStatus$State";
  // Handed out by the library.
  static constexpr const char* InitializationStatus = "com.velmora.sdk.ads.initialization.InitializationStatus";
  static constexpr const char* AdapterStatus = "com.velmora.sdk.ads.initialization.AdNetworkStatus";
  static constexpr const char* Error = "com.velmora.sdk.ads.core.error.VelmoraAdsError";
  static constexpr const char* ErrorCode = "com.velmora.sdk.ads.core.error.VelmoraAdsErrorCode";
  static constexpr const char* RewardItem = "com.velmora.sdk.ads.bridge.rewarded.RewardItem";
};

/// The library's error codes (the names "getErrorCodes().getName()" gives).
struct AdsErrorCodes {
  /// A load that the fill rate turned down.
  static constexpr const char* NoFill = "NO_FILL";
  /// "show" before the advert loaded (or after it was shown).
  static constexpr const char* AdNotReady = "AD_NOT_READY";
  /// "load" of an advert created with an empty unit id.
  static constexpr const char* InvalidAdUnit = "INVALID_AD_UNIT_ID";
};

}  // namespace host::ads
