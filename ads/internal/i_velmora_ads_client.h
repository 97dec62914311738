#pragma once
// IVelmoraAdsClient: the platform side of VelmoraAds start-up.

#include <functional>
#include <memory>
#include <optional>

#include "ads/internal/i_initialization_status_client.h"
#include "ads/public/settings.h"

namespace velmora::ads {

/// Called once start-up completed, on the platform's thread.
using InitCompleteClientAction = std::function<void(std::shared_ptr<IInitializationStatusClient>)>;

class IVelmoraAdsClient {
 public:
  virtual ~IVelmoraAdsClient() = default;
  /// Starts the platform SDK; `initCompleteAction` may be empty, `settings`
  /// absent.
  virtual void Initialize(InitCompleteClientAction initCompleteAction, const std::optional<Settings>& settings) = 0;
};

}  // namespace velmora::ads
