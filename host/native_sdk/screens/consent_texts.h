#pragma once
// ConsentTexts: the texts of the native privacy and age-gate dialogs, taken
// from the game configuration's consent section ("androidSdkConfig", else
// "iosSdkConfig", then "brannock"; the section may also be held as JSON
// text) in the device's language, falling back to English and then to the
// dialog's own English wording, so a dialog never shows an empty button.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/system_language.h"

namespace host::screens {

class ConsentTexts {
 public:
  /// The consent section of a full game configuration; null when absent.
  static nlohmann::ordered_json Section(const nlohmann::ordered_json& config);
  /// Two-letter language code of the device language ("fr", "ru", "zh"...;
  /// "en" for languages without their own texts).
  static std::string LanguageCode(engine::SystemLanguage language);
  /// The entry of `list` ("privacyPolicies" or "ageGates") for `code`, with
  /// the texts it lacks taken from the "en" entry; the "en" entry when there
  /// is none for `code`; else an empty object.
  static nlohmann::ordered_json Entry(const nlohmann::ordered_json& section, std::string_view list,
                                      std::string_view code);
  /// entry[group][key] as text when it is a non-empty string, else `fallback`.
  static std::string Text(const nlohmann::ordered_json& entry, std::string_view group, std::string_view key,
                          std::string_view fallback);
  /// entry[key] the same way (the age gate's flat entries).
  static std::string Text(const nlohmann::ordered_json& entry, std::string_view key, std::string_view fallback);
};

}  // namespace host::screens
