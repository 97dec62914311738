#include "ads/android/interstitial_ad_client.h"

#include "ads/android/listener_calls.h"
#include "ads/android/velmora_native_class_names.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

InterstitialAdClient::InterstitialAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils)
    : JProxy(VelmoraNativeClassNames::InterstitialAdListener),
      _nativeInterstitialAd(factory.CreateInterstitialAdJavaObject(ImplementListener())),
      _velmoraAdsErrorUtils(&errorUtils) {}

bridge::JObject InterstitialAdClient::ImplementListener() {
  using namespace listener;
  Implement("onAdLoaded", [this](const bridge::JArgs&) { RaiseEmpty(onAdLoaded_, this); });
  Implement("onAdFailedToLoad",
            [this](const bridge::JArgs& args) { RaiseError(onAdFailedToLoad_, this, _velmoraAdsErrorUtils, args); });
  Implement("onAdDisplayed", [this](const bridge::JArgs&) { RaiseEmpty(onAdDisplayed_, this); });
  Implement("onAdFailedToDisplay",
            [this](const bridge::JArgs& args) { RaiseError(onAdFailedToDisplay_, this, _velmoraAdsErrorUtils, args); });
  Implement("onAdClosed", [this](const bridge::JArgs&) { RaiseEmpty(onAdClosed_, this); });
  Implement("onAdLeftApplication", [this](const bridge::JArgs&) { RaiseEmpty(onAdLeftApplication_, this); });
  return JavaObject();
}

InterstitialAdClient::~InterstitialAdClient() { Detach(); }

void InterstitialAdClient::Create(const std::string& vastAdUnitId, const std::string& staticAdUnitId) {
  _nativeInterstitialAd.CallVoid("create", {bridge::JValue(vastAdUnitId), bridge::JValue(staticAdUnitId)});
}

void InterstitialAdClient::Create(const std::string& vastAdUnitId) {
  _nativeInterstitialAd.CallVoid("create", {bridge::JValue(vastAdUnitId)});
}

void InterstitialAdClient::Load() { _nativeInterstitialAd.CallVoid("load"); }
void InterstitialAdClient::Show() { _nativeInterstitialAd.CallVoid("show"); }
void InterstitialAdClient::Destroy() { _nativeInterstitialAd.CallVoid("destroy"); }

}  // namespace velmora::ads
