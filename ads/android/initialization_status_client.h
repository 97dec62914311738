#pragma once
// InitializationStatusClient: the Java initialization-status object behind
// an InitializationStatus. The constructor fetches the Java status map once
// ("getAdNetworkStatusMap"); every getAdapterStatusMap reads that map afresh.

#include "ads/internal/i_initialization_status_client.h"
#include "bridge/jobject.h"

namespace velmora::ads {

class InitializationStatusClient : public IInitializationStatusClient {
 public:
  /// @throws bridge::JavaException when "getAdNetworkStatusMap" fails or gives null.
  explicit InitializationStatusClient(bridge::JObject initStatus);

  /// Keys from "keySet"/"size"/Array "newInstance"/"toArray", then for each
  /// key "get", "getDescription", "getName", the state's "equals"(READY).
  /// @throws bridge::JavaException for a failing Java call.
  AdapterStatusMap getAdapterStatusMap() override;

 private:
  bridge::JObject status;
  bridge::JObject statusMap;
};

}  // namespace velmora::ads
