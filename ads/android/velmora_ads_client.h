#pragma once
// VelmoraAdsClient: the Android start-up client. It is the Java listener
// "OnVelmoraAdsInitializationCompleted" itself: Initialize hands it to the
// Java SDK's static "initialize", and Java calls its
// "onInitializationCompleted" on a thread of its own, where the stored
// completion action runs (synchronously, on that thread).
//
// One per process (Instance), never destroyed. Initialize runs on the main
// thread; the completion may come from any thread.

#include <mutex>
#include <optional>

#include "ads/internal/i_velmora_ads_client.h"
#include "bridge/jobject.h"
#include "bridge/jproxy.h"

namespace velmora::ads {

class VelmoraAdsClient : public bridge::JProxy, public IVelmoraAdsClient {
 public:
  static VelmoraAdsClient& Instance();

  /// Stores the action (replacing an earlier one), reads the activity,
  /// builds the Java settings (none when `settings` is absent) and calls
  /// VelmoraAds.initialize(activity, settings, this).
  /// @throws bridge::JavaException for a failing Java call.
  void Initialize(InitCompleteClientAction initCompleteAction, const std::optional<Settings>& settings) override;

  /// The Java settings object for `settings`: the five setters in order.
  static std::optional<bridge::JObject> BuildJavaSettings(const std::optional<Settings>& settings);

  /// Forgets the stored action (tests).
  void ResetForTests();

 private:
  VelmoraAdsClient();
  void onInitializationCompleted(const bridge::JObject& initStatus);

  std::mutex mutex_;
  InitCompleteClientAction initCompleteAction;
};

}  // namespace velmora::ads
