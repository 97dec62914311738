/*
 * Turns native localization messages into events, parsing any payload first and setting the shared
 * LocalizationHelper flag before raising, so that subscribers see the new state.
 */
#include "sdk/callbacks/localization_callbacks.h"

#include "sdk/core/json_helper.h"
#include "sdk/live_ops/localization_helper.h"

namespace orvex {
namespace {

struct LocalizationAvailableData {
  std::optional<std::string> locale;
  bool isDefaultLocale = false;
  ORVEX_RECORD(LocalizationAvailableData, locale, isDefaultLocale)
};

}  // namespace

void LocalizationCallbacks::fireLocalizationAvailable(const std::string& data) {
  const auto parsed = JsonHelper::getObjectFromJson<LocalizationAvailableData>(data);
  // Texts already on screen show the new locale before anyone hears of it.
  LocalizationHelper::isLocalizationAvailable = true;
  LocalizationHelper::TranslateAllAutoTranslateComponents();
  OnLocalizationAvailable.Raise(parsed.locale, parsed.isDefaultLocale);
}

// Only the flag is cleared; unlike the available case, no retranslation of on-screen texts is
// started.
void LocalizationCallbacks::fireLocalizationNotAvailable() {
  LocalizationHelper::isLocalizationAvailable = false;
  OnLocalizationNotAvailable.Raise();
}

void LocalizationCallbacks::fireLocalizationError(const std::string& data) {
  // Parsing comes before the flag changes, so an unreadable error text throws and leaves the
  // previous availability in place.
  const auto error = JsonHelper::getObjectFromJson<OrvexErrorMessage>(data);
  LocalizationHelper::isLocalizationAvailable = false;
  OnLocalizationError.Raise(error);
}

}  // namespace orvex
