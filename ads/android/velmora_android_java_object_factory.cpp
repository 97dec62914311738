/*
 * Builds the Java ad objects for the ad clients. The public creators differ just in the class name
 * they pass to one helper, which adds the current activity to the listener.
 */
#include "ads/android/velmora_android_java_object_factory.h"

#include "ads/android/velmora_native_class_names.h"
#include "bridge/jclass.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

namespace {

// The argument order must match the Java constructors: activity first, then listener. The listener
// needs its handlers set beforehand, as Java may call it during construction.
bridge::JObject NewWithActivity(const char* className, const bridge::JObject& listener) {
  return bridge::JClass(className).New({bridge::JValue(CurrentActivity()), bridge::JValue(listener)});
}

}  // namespace

// Reads the static field on each call instead of caching it, so a new ad gets the activity that is
// current at its creation.
bridge::JObject CurrentActivity() {
  return bridge::JClass(VelmoraNativeClassNames::PlayerActivityClassName)
      .GetStatic<bridge::JObject>(VelmoraNativeClassNames::CurrentActivityField);
}

VelmoraAndroidJavaObjectFactory& VelmoraAndroidJavaObjectFactory::Instance() {
  static VelmoraAndroidJavaObjectFactory* const instance = new VelmoraAndroidJavaObjectFactory();
  return *instance;
}

bridge::JObject VelmoraAndroidJavaObjectFactory::CreateBannerAdJavaObject(const bridge::JObject& listener) {
  return NewWithActivity(VelmoraNativeClassNames::BannerAdClassName, listener);
}

bridge::JObject VelmoraAndroidJavaObjectFactory::CreateInterstitialAdJavaObject(const bridge::JObject& listener) {
  return NewWithActivity(VelmoraNativeClassNames::InterstitialAdClassName, listener);
}

bridge::JObject VelmoraAndroidJavaObjectFactory::CreateRewardedAdJavaObject(const bridge::JObject& listener) {
  return NewWithActivity(VelmoraNativeClassNames::RewardedVideoAdClassName, listener);
}

}  // namespace velmora::ads
