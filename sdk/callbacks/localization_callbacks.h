#pragma once
// Localization notifications.

#include <optional>
#include <string>

#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports that translations for a locale were loaded, are not available,
/// or failed to load.
class LocalizationCallbacks {
 public:
  using LocalizationAvailable =
      Event<const std::optional<std::string>& /*locale*/, bool /*isDefaultLocale*/>;
  using LocalizationNotAvailable = Event<>;
  using LocalizationError = Event<const OrvexErrorMessage& /*error*/>;

  LocalizationAvailable OnLocalizationAvailable;
  LocalizationNotAvailable OnLocalizationNotAvailable;
  LocalizationError OnLocalizationError;

  /// `data` is {"locale": text, "isDefaultLocale": bool}; a missing member
  /// gives an absent locale or false.
  /// @throws JsonError when it is not such an object.
  void fireLocalizationAvailable(const std::string& data);
  void fireLocalizationNotAvailable();
  /// @throws JsonError when `data` is not an `OrvexErrorMessage` text.
  void fireLocalizationError(const std::string& data);
};

}  // namespace orvex
