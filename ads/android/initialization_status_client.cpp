/*
 * Reads the Java map of ad network statuses into an AdapterStatusMap. The constructor keeps the
 * Java map, and each read walks its keys and makes several bridge calls per entry.
 */
#include "ads/android/initialization_status_client.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/android/velmora_native_class_names.h"
#include "bridge/jclass.h"
#include "bridge/jvalue.h"

namespace velmora::ads {

// The call goes through the member `status`, because the parameter has been moved from by then;
// `status` must therefore stay declared before `statusMap`.
InitializationStatusClient::InitializationStatusClient(bridge::JObject initStatus)
    : status(std::move(initStatus)), statusMap(status.Call<bridge::JObject>("getAdNetworkStatusMap")) {}

AdapterStatusMap InitializationStatusClient::getAdapterStatusMap() {
  AdapterStatusMap map;
  bridge::JObject keySet = statusMap.Call<bridge::JObject>("keySet");
  int32_t size = statusMap.Call<int32_t>("size");
  // A Java String array is created by reflection so that toArray returns String[] rather than
  // Object[]; it is sized to the map so the keys fit.
  bridge::JValue array = bridge::JClass(VelmoraNativeClassNames::ArrayClassName)
                             .CallStatic<bridge::JValue>(
                                 "newInstance", {bridge::JValue(bridge::JClass(VelmoraNativeClassNames::StringClassName)),
                                                 bridge::JValue(size)});
  std::vector<std::string> keys = keySet.Call<std::vector<std::string>>("toArray", {array});
  for (const std::string& key : keys) {
    std::optional<bridge::JObject> adapter = statusMap.Call<std::optional<bridge::JObject>>("get", {bridge::JValue(key)});
    // A key with a null status stays in the result without a value, so callers can still see that
    // network.
    if (!adapter) {
      map.Add(key, std::nullopt);
      continue;
    }
    std::optional<std::string> description = adapter->Call<std::optional<std::string>>("getDescription");
    std::optional<std::string> name = adapter->Call<std::optional<std::string>>("getName");
    bridge::JValue ready = bridge::JClass(VelmoraNativeClassNames::AdapterStatusEnumName)
                               .GetStaticValue(VelmoraNativeClassNames::ReadyField);
    bridge::JObject state = adapter->Call<bridge::JObject>("getState");
    // Java's own equals decides readiness, and a state other than READY becomes NotReady. For
    // example, a READY entry "a" and a null entry "b" give Ready for "a" and no status for "b".
    bool isReady = state.Call<bool>("equals", {ready});
    map.Add(key, AdapterStatus(isReady ? AdapterState::Ready : AdapterState::NotReady, std::move(description),
                               std::move(name)));
  }
  return map;
}

}  // namespace velmora::ads
