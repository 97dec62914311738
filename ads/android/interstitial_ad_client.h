#pragma once
// InterstitialAdClient: the Android interstitial client, the Java listener
// "BridgeBaseAdListener" of its own Java "BridgeInterstitialAd". Threads and
// lifetime as BannerAdClient (the listener is detached before the Java
// interstitial is released); its listener methods are the shared ones.

#include <string>

#include "ads/android/ad_listener_proxy.h"
#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/internal/i_interstitial_ad_client.h"
#include "bridge/jobject.h"

namespace velmora::ads {

class InterstitialAdClient : public AdClient<IInterstitialAdClient> {
 public:
  /// @throws bridge::JavaException when the Java interstitial cannot be built.
  InterstitialAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils);
  ~InterstitialAdClient() override;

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

  bridge::JObject _nativeInterstitialAd;
};

}  // namespace velmora::ads
