/*
 * Starts the ads SDK through one process-wide object, wrapping the caller's action for the
 * factory-made client before setting up the event executor.
 */
#include "ads/public/velmora_ads.h"

#include <memory>
#include <utility>

#include "ads/internal/i_velmora_ads_client.h"
#include "ads/internal/velmora_ads_client_factory.h"
#include "ads/internal/velmora_ads_event_executor.h"

namespace velmora::ads {

VelmoraAds::VelmoraAds() : _velmoraAdsClient(VelmoraAdsClientFactory::CreateVelmoraAdsClient()) {}

VelmoraAds& VelmoraAds::Instance() {
  // Never destroyed: Java threads may report completion while the process exits.
  static VelmoraAds* const instance = new VelmoraAds();
  return *instance;
}

void VelmoraAds::Initialize(InitCompleteAction initCompleteAction, const std::optional<Settings>& settings) {
  // The wrapper owns the action, since completion may come after Initialize has returned. An empty
  // action is tested inside it, because calling an empty std::function throws.
  InitCompleteClientAction wrapper = [action = std::move(initCompleteAction)](
                                         std::shared_ptr<IInitializationStatusClient> client) {
    if (!action) return;
    action(InitializationStatus(std::move(client)));
  };
  IVelmoraAdsClient* client = Instance()._velmoraAdsClient;
  if (client != nullptr) client->Initialize(std::move(wrapper), settings);
  VelmoraAdsEventExecutor::Initialize();
}

}  // namespace velmora::ads
