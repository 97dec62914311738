/*
 * Drives one Java banner and acts as its listener. Commands go out as Java calls by method name,
 * while results come back through the listener handlers and leave as events. Construction sets the
 * handlers first and then builds the Java banner with them.
 */
#include "ads/android/banner_ad_client.h"

#include "ads/android/listener_calls.h"
#include "ads/android/velmora_native_class_names.h"
#include "bridge/jclass.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

// ImplementListener runs inside this initializer, so _nativeBannerAd must stay declared after
// onAdOpened_ and onAdHide_: the handlers need both events already constructed.
BannerAdClient::BannerAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils)
    : AdClient(VelmoraNativeClassNames::BannerAdListener, errorUtils),
      _nativeBannerAd(factory.CreateBannerAdJavaObject(ImplementListener())) {}

bridge::JObject BannerAdClient::ImplementListener() {
  ImplementAdListener(this);
  Implement("onAdOpened", [this](const bridge::JArgs&) { listener::RaiseEmpty(onAdOpened_, this); });
  Implement("onAdHide", [this](const bridge::JArgs&) { listener::RaiseEmpty(onAdHide_, this); });
  return JavaObject();
}

// Detaches here because onAdOpened_ and onAdHide_ are destroyed before the base destructor runs.
BannerAdClient::~BannerAdClient() { Detach(); }

void BannerAdClient::CreateBannerAdView(const std::string& adUnitId, AdSize adSize, AdPosition adPosition) {
  bridge::JObject size = bridge::JClass(VelmoraNativeClassNames::BannerAdSizeClassName)
                             .New({bridge::JValue(adSize.Width()), bridge::JValue(adSize.Height())});
  // Java receives the enum's number, so renumbering AdPosition changes the position sent.
  _nativeBannerAd.CallVoid("create", {bridge::JValue(adUnitId), bridge::JValue(size),
                                      bridge::JValue(static_cast<int32_t>(adPosition))});
}

void BannerAdClient::LoadAd() { _nativeBannerAd.CallVoid("loadAd"); }
void BannerAdClient::ShowAd() { _nativeBannerAd.CallVoid("show"); }
void BannerAdClient::HideAd() { _nativeBannerAd.CallVoid("hide"); }
void BannerAdClient::Destroy() { _nativeBannerAd.CallVoid("destroy"); }

}  // namespace velmora::ads
