#pragma once
// IInitializationStatusClient: the platform side of InitializationStatus.

#include "ads/public/adapter_status_map.h"

namespace velmora::ads {

class IInitializationStatusClient {
 public:
  virtual ~IInitializationStatusClient() = default;
  /// A new map built from the platform's current status (reads it afresh).
  virtual AdapterStatusMap getAdapterStatusMap() = 0;
};

}  // namespace velmora::ads
