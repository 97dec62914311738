/*
 * Forwards typed remote-config reads, the default values and the fetch request to the `Orvex`
 * singleton, so results depend on that instance and not on the helper object. Four of the getters
 * pass the key and namespace through as they come, absent ones included. `GetDictionary` has no
 * native call of its own: it builds on `GetString` and parses the text here.
 */
#include "sdk/live_ops/firebase_remote_config_helper.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"

namespace orvex {

FirebaseRemoteConfigHelper OrvexImplementationBase::GetFirebaseRemoteConfig() { return FirebaseRemoteConfigHelper(); }

void FirebaseRemoteConfigHelper::RequestRemoteConfig(int64_t cacheExpirationTime) {
  Orvex::Instance().RequestFirebaseRemoteConfig(cacheExpirationTime);
}

void FirebaseRemoteConfigHelper::SetDefaults(const Values& defaultValues) {
  Orvex::Instance().SetFirebaseRemoteConfigDefaults(JsonHelper::getJSONFromObject(defaultValues));
}

bool FirebaseRemoteConfigHelper::GetBoolean(const std::optional<std::string>& key,
                                            const std::optional<std::string>& namespaceValue) {
  return Orvex::Instance().GetBooleanFirebaseRemoteConfig(key, namespaceValue);
}

double FirebaseRemoteConfigHelper::GetDouble(const std::optional<std::string>& key,
                                             const std::optional<std::string>& namespaceValue) {
  return Orvex::Instance().GetDoubleFirebaseRemoteConfig(key, namespaceValue);
}

int64_t FirebaseRemoteConfigHelper::GetLong(const std::optional<std::string>& key,
                                            const std::optional<std::string>& namespaceValue) {
  return Orvex::Instance().GetLongFirebaseRemoteConfig(key, namespaceValue);
}

std::optional<std::string> FirebaseRemoteConfigHelper::GetString(const std::optional<std::string>& key,
                                                                 const std::optional<std::string>& namespaceValue) {
  return Orvex::Instance().GetStringFirebaseRemoteConfig(key, namespaceValue);
}

std::optional<FirebaseRemoteConfigHelper::Values> FirebaseRemoteConfigHelper::GetDictionary(
    const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue) {
  const std::optional<std::string> text = GetString(key, namespaceValue);
  // "null" stands in for an absent key in the warnings only; the lookup above received the
  // original key.
  const std::string name = key.value_or("null");
  if (!text) {
    engine::Log::Warning("FirebaseRemoteConfigHelper: remote config \"" + name + "\" has no value");
    return std::nullopt;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches, instead of throwing.
  const nlohmann::ordered_json value = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    engine::Log::Warning("FirebaseRemoteConfigHelper: remote config \"" + name + "\" is not a JSON object");
    return std::nullopt;
  }
  // "{}" therefore gives an empty map, which callers can tell apart from the absent result of the
  // failures above.
  Values map;
  for (const auto& [member, item] : value.items()) map[member] = item;
  return map;
}

}  // namespace orvex
