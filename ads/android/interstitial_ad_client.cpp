/*
 * Drives one Java interstitial and listens to it using just the shared handlers. Commands are
 * forwarded by name, and listener calls come back as events sent by this client.
 */
#include "ads/android/interstitial_ad_client.h"

#include "ads/android/velmora_native_class_names.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

// The base, with its events, is built before this member, so ImplementListener can safely set
// handlers that refer to them and then hand the listener to the factory.
InterstitialAdClient::InterstitialAdClient(VelmoraAndroidJavaObjectFactory& factory, VelmoraAdsErrorUtils& errorUtils)
    : AdClient(VelmoraNativeClassNames::InterstitialAdListener, errorUtils),
      _nativeInterstitialAd(factory.CreateInterstitialAdJavaObject(ImplementListener())) {}

bridge::JObject InterstitialAdClient::ImplementListener() {
  ImplementAdListener(this);
  return JavaObject();
}

InterstitialAdClient::~InterstitialAdClient() { Detach(); }

void InterstitialAdClient::Create(const std::string& vastAdUnitId, const std::string& staticAdUnitId) {
  _nativeInterstitialAd.CallVoid("create", {bridge::JValue(vastAdUnitId), bridge::JValue(staticAdUnitId)});
}

// Both overloads call the same Java method name; the number of arguments selects the Java
// overload.
void InterstitialAdClient::Create(const std::string& vastAdUnitId) {
  _nativeInterstitialAd.CallVoid("create", {bridge::JValue(vastAdUnitId)});
}

void InterstitialAdClient::Load() { _nativeInterstitialAd.CallVoid("load"); }
void InterstitialAdClient::Show() { _nativeInterstitialAd.CallVoid("show"); }
void InterstitialAdClient::Destroy() { _nativeInterstitialAd.CallVoid("destroy"); }

}  // namespace velmora::ads
