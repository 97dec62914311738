/*
 * Starts the Java ads SDK and passes its completion to a stored action. Initialize stores the
 * action, then calls Java with the activity, the settings and this object as listener; the
 * completion handler later wraps the Java status and runs the action. The mutex guards that
 * action, which the main thread and Java's threads share.
 */
#include "ads/android/velmora_ads_client.h"

#include <memory>
#include <utility>

#include "ads/android/initialization_status_client.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/android/velmora_native_class_names.h"
#include "ads/internal/velmora_ads_testing.h"
#include "bridge/jclass.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

// The handler is set during construction, so it is in place before Initialize can give the
// listener to Java.
VelmoraAdsClient::VelmoraAdsClient() : JProxy(VelmoraNativeClassNames::OnVelmoraAdsInitializationCompleted) {
  Implement("onInitializationCompleted",
            [this](const bridge::JArgs& args) { onInitializationCompleted(args.at(0).AsObject()); });
}

VelmoraAdsClient& VelmoraAdsClient::Instance() {
  // Never destroyed: Java may still call the listener while the process exits.
  static VelmoraAdsClient* const instance = new VelmoraAdsClient();
  return *instance;
}

void VelmoraAdsClient::Initialize(InitCompleteClientAction action, const std::optional<Settings>& settings) {
  {
    // The action is stored before Java is called, since completion may come at once. The lock ends
    // before that call, so a completion arriving on this same thread does not block on the mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    initCompleteAction = std::move(action);
  }
  bridge::JObject activity = CurrentActivity();
  std::optional<bridge::JObject> javaSettings = BuildJavaSettings(settings);
  bridge::JClass(VelmoraNativeClassNames::VelmoraAdsClassName)
      .CallStaticVoid("initialize", {bridge::JValue(activity), bridge::JValue(javaSettings), bridge::JValue(JavaObject())});
}

std::optional<bridge::JObject> VelmoraAdsClient::BuildJavaSettings(const std::optional<Settings>& settings) {
  if (!settings) return std::nullopt;
  bridge::JObject java = bridge::JClass(VelmoraNativeClassNames::SettingsClassName).New();
  java.CallVoid("setWithUserConsent", {bridge::JValue(settings->WithUserConsent())});
  java.CallVoid("setGdprConsentString", {bridge::JValue(settings->GdprConsentString())});
  java.CallVoid("setCOPPACompliant", {bridge::JValue(settings->IsCoppaCompliant())});
  java.CallVoid("setTestModeEnabled", {bridge::JValue(settings->IsTestModeEnabled())});
  java.CallVoid("setDebugModeEnabled", {bridge::JValue(settings->IsDebugModeEnabled())});
  return java;
}

void VelmoraAdsClient::onInitializationCompleted(const bridge::JObject& initStatus) {
  InitCompleteClientAction action;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copies the action and runs it outside the lock, so it may call Initialize again without
    // deadlocking. The stored action stays, so another completion would run it again.
    action = initCompleteAction;
  }
  if (!action) return;
  action(std::make_shared<InitializationStatusClient>(initStatus));
}

void VelmoraAdsClient::ResetForTests() {
  std::lock_guard<std::mutex> lock(mutex_);
  initCompleteAction = nullptr;
}

namespace testing {

// Uses the same process-wide client as production code, so an action stored by one test does not
// run in the next.
void ResetAdsForTests() {
  ResetExecutorForTests();
  VelmoraAdsClient::Instance().ResetForTests();
}

}  // namespace testing

}  // namespace velmora::ads
