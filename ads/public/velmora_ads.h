#pragma once
// VelmoraAds: the entry point of the ads SDK. `Initialize` starts the Java
// SDK once per call and reports completion through the given action, on the
// Java SDK's thread (hand main-thread work to VelmoraAdsEventExecutor).
// It also creates the main-thread executor, so call it on the main thread
// of a running app.

#include <functional>
#include <optional>

#include "ads/public/initialization_status.h"
#include "ads/public/settings.h"

namespace velmora::ads {

class IVelmoraAdsClient;

/// Called once start-up completed, on the Java SDK's thread.
using InitCompleteAction = std::function<void(const InitializationStatus& status)>;

class VelmoraAds {
 public:
  /// The process-wide object, created on first use.
  static VelmoraAds& Instance();

  /// Starts the SDK with `settings` (absent: Java gets null). An empty
  /// `initCompleteAction` drops the completion. A later call starts again
  /// and replaces the action.
  static void Initialize(InitCompleteAction initCompleteAction, const std::optional<Settings>& settings);

 private:
  VelmoraAds();
  IVelmoraAdsClient* const _velmoraAdsClient;
};

}  // namespace velmora::ads
