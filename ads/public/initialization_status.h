#pragma once
// InitializationStatus: what VelmoraAds::Initialize reports on completion.

#include <memory>
#include <utility>

#include "ads/public/adapter_status_map.h"

namespace velmora::ads {

class IInitializationStatusClient;

class InitializationStatus {
 public:
  explicit InitializationStatus(std::shared_ptr<IInitializationStatusClient> client) : client_(std::move(client)) {}

  /// A new map from adapter class name to its status; each call reads the
  /// Java side afresh (on the calling thread).
  AdapterStatusMap getAdapterStatusMap() const;

 private:
  std::shared_ptr<IInitializationStatusClient> client_;
};

}  // namespace velmora::ads
