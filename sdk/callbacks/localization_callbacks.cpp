#include "sdk/callbacks/localization_callbacks.h"

#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

struct LocalizationAvailableData {
  std::optional<std::string> locale;
  bool isDefaultLocale = false;
  ORVEX_RECORD(LocalizationAvailableData, locale, isDefaultLocale)
};

}  // namespace

// The localization feature's global "translations loaded" flag and the
// refresh of every auto-translated text hook into these three operations
// (set, set and refresh before the event; clear) once that feature exists.

void LocalizationCallbacks::fireLocalizationAvailable(const std::string& data) {
  const auto parsed = JsonHelper::getObjectFromJson<LocalizationAvailableData>(data);
  OnLocalizationAvailable.Raise(parsed.locale, parsed.isDefaultLocale);
}

void LocalizationCallbacks::fireLocalizationNotAvailable() { OnLocalizationNotAvailable.Raise(); }

void LocalizationCallbacks::fireLocalizationError(const std::string& data) {
  OnLocalizationError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(data));
}

}  // namespace orvex
