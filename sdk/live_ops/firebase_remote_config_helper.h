#pragma once
// FirebaseRemoteConfigHelper: the remote configuration, typed values with
// local defaults, as the native SDK serves them (it forwards to its
// remote-config service). A thin front over the native calls; it keeps no
// state, and `Orvex::Instance().GetFirebaseRemoteConfig()` hands out a new
// one on every call. `ConfigCallbacks::OnFirebaseRemoteConfigUpdated`
// reports fetched values.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/records.h"

namespace orvex {

class FirebaseRemoteConfigHelper {
 public:
  /// Values of any JSON type by key.
  using Values = OrderedMap<nlohmann::ordered_json>;

  /// "requestFirebaseRemoteConfig"; the unit of the expiration time is the
  /// native service's.
  void RequestRemoteConfig(int64_t cacheExpirationTime);
  /// Sends every default as one JSON object, members in map order
  /// ("setFirebaseRemoteConfigDefaults").
  void SetDefaults(const Values& defaultValues);
  bool GetBoolean(const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue);
  double GetDouble(const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue);
  int64_t GetLong(const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue);
  std::optional<std::string> GetString(const std::optional<std::string>& key,
                                       const std::optional<std::string>& namespaceValue);
  /// The string value read as a JSON object. Absent (with one warning line)
  /// when the value is missing, not JSON, or not an object.
  std::optional<Values> GetDictionary(const std::optional<std::string>& key,
                                      const std::optional<std::string>& namespaceValue);
};

}  // namespace orvex
