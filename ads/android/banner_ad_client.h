#pragma once
// BannerAdClient: the Android banner client. It is the Java listener
// "BridgeBannerAdListener" for its own Java "BridgeBannerAd" (made in the
// constructor with the activity and this listener), forwards the commands
// to it by method name, and raises its events from the listener calls.
//
// Threads: commands on the main thread; listener calls (and so the events)
// on Java's threads. Destroying the client first detaches the listener and
// waits for listener calls running on other threads: a Java call that comes
// after finds nothing to call.

#include <string>

#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/internal/i_banner_ad_client.h"
#include "bridge/jobject.h"
#include "bridge/jproxy.h"

namespace velmora::ads {

class BannerAdClient : public bridge::JProxy, public IBannerAdClient {
 public:
  /// @throws bridge::JavaException when the Java banner cannot be built.
  BannerAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils);
  ~BannerAdClient() override;

  AdEvent<EventArgs>& OnAdLoaded() override { return onAdLoaded_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToLoad() override { return onAdFailedToLoad_; }
  AdEvent<EventArgs>& OnAdDisplayed() override { return onAdDisplayed_; }
  AdEvent<VelmoraAdsError>& OnAdFailedToDisplay() override { return onAdFailedToDisplay_; }
  AdEvent<EventArgs>& OnAdOpened() override { return onAdOpened_; }
  AdEvent<EventArgs>& OnAdClosed() override { return onAdClosed_; }
  AdEvent<EventArgs>& OnAdLeftApplication() override { return onAdLeftApplication_; }
  AdEvent<EventArgs>& OnAdHide() override { return onAdHide_; }

  /// "create"(adUnitId, new BannerAdSize(width, height), position as int).
  void CreateBannerAdView(const std::string& adUnitId, AdSize adSize, AdPosition adPosition) override;
  void LoadAd() override;   ///< "loadAd"
  void ShowAd() override;   ///< "show"
  void HideAd() override;   ///< "hide"
  void Destroy() override;  ///< "destroy"

  /// The Java "BridgeBannerAd".
  const bridge::JObject& NativeBannerAd() const { return _nativeBannerAd; }

 private:
  // Sets the listener handlers (before the Java banner exists, so a Java
  // call made while it is built finds them) and returns the listener.
  bridge::JObject ImplementListener();

  AdEvent<EventArgs> onAdLoaded_;
  AdEvent<VelmoraAdsError> onAdFailedToLoad_;
  AdEvent<EventArgs> onAdDisplayed_;
  AdEvent<VelmoraAdsError> onAdFailedToDisplay_;
  AdEvent<EventArgs> onAdOpened_;
  AdEvent<EventArgs> onAdClosed_;
  AdEvent<EventArgs> onAdLeftApplication_;
  AdEvent<EventArgs> onAdHide_;
  bridge::JObject _nativeBannerAd;
  VelmoraAdsErrorUtils* _velmoraAdsErrorUtils = nullptr;
};

}  // namespace velmora::ads
