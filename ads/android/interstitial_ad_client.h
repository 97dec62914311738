#pragma once
// InterstitialAdClient: the Android interstitial client, the Java listener
// "BridgeBaseAdListener" of its own Java "BridgeInterstitialAd". Threads and
// lifetime as BannerAdClient.

#include <string>

#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/internal/i_interstitial_ad_client.h"
#include "bridge/jobject.h"
#include "bridge/jproxy.h"

namespace velmora::ads {

class InterstitialAdClient : public bridge::JProxy, public IInterstitialAdClient {
 public:
  /// @throws bridge::JavaException when the Java interstitial cannot be built.
  InterstitialAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils);
  ~InterstitialAdClient() override;

  AdEvent<EventArgs>& OnAdLoaded() override { return onAdLoaded_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToLoad() override { return onAdFailedToLoad_; }
  AdEvent<EventArgs>& OnAdDisplayed() override { return onAdDisplayed_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() override { return onAdFailedToDisplay_; }
  AdEvent<EventArgs>& OnAdClosed() override { return onAdClosed_; }
  AdEvent<EventArgs>& OnAdLeftApplication() override { return onAdLeftApplication_; }

  /// "create"(vastAdUnitId, staticAdUnitId)
  void Create(const std::string& vastAdUnitId, const std::string& staticAdUnitId) override;
  /// "create"(vastAdUnitId)
  void Create(const std::string& vastAdUnitId) override;
  void Load() override;     ///< "load"
  void Show() override;     ///< "show"
  void Destroy() override;  ///< "destroy"

  const bridge::JObject& NativeInterstitialAd() const { return _nativeInterstitialAd; }

 private:
  bridge::JObject ImplementListener();

  AdEvent<EventArgs> onAdLoaded_;
  AdEvent<VelmoraAdsError> onAdFailedToLoad_;
  AdEvent<EventArgs> onAdDisplayed_;
  AdEvent<VelmoraAdsError> onAdFailedToDisplay_;
  AdEvent<EventArgs> onAdClosed_;
  AdEvent<EventArgs> onAdLeftApplication_;
  bridge::JObject _nativeInterstitialAd;
  VelmoraAdsErrorUtils* _velmoraAdsErrorUtils = nullptr;
};

}  // namespace velmora::ads
