#pragma once
// Game configuration and remote configuration notifications.

#include <optional>
#include <string>

#include "sdk/core/event.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports that the game configuration or the remote configuration was
/// refreshed, or that fetching the game configuration failed.
class ConfigCallbacks {
 public:
  using ConfigUpdatedEvent = Event<>;
  using ConfigError = Event<const OrvexErrorMessage& /*errorMessage*/>;
  using FirebaseRemoteConfigUpdated = Event<>;

  ConfigUpdatedEvent OnConfigUpdated;
  ConfigError OnConfigError;
  FirebaseRemoteConfigUpdated OnFirebaseRemoteConfigUpdated;

  void fireConfigUpdated();
  /// @throws JsonError when `error` is not an `OrvexErrorMessage` text.
  void fireConfigError(const std::string& error);
  void fireFirebaseRemoteConfigUpdated();

  /// The whole game configuration without the SDK sections
  /// (`GetConfigAll(false)`), read as a record of type `T`. When the native
  /// side returns nothing, a default-constructed `T`.
  /// @throws JsonError when the configuration text cannot be read as `T`.
  template <class T>
  static T GetConfig() {
    std::optional<std::string> text = GetConfigText();
    if (!text) return T{};
    return JsonHelper::getObjectFromJson<T>(*text);
  }

 private:
  /// `Orvex::Instance().GetConfigAll(false)`, kept out of this header so that
  /// the implementation's header can include it.
  static std::optional<std::string> GetConfigText();
};

}  // namespace orvex
