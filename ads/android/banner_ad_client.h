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

#include "ads/android/ad_listener_proxy.h"
#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/internal/i_banner_ad_client.h"
#include "bridge/jobject.h"

namespace velmora::ads {

class BannerAdClient : public AdClient<IBannerAdClient> {
 public:
  /// @throws bridge::JavaException when the Java banner cannot be built.
  BannerAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils);
  ~BannerAdClient() override;

  AdEvent<EventArgs>& OnAdOpened() override { return onAdOpened_; }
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
  // Sets the listener handlers, the shared ones and the banner's own, and
  // returns the listener.
  bridge::JObject ImplementListener();

  AdEvent<EventArgs> onAdOpened_;
  AdEvent<EventArgs> onAdHide_;
  bridge::JObject _nativeBannerAd;
};

}  // namespace velmora::ads
