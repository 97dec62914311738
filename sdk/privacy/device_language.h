#pragma once
// The device-language code the consent screens pick their texts by.

#include <string>

#include "engine/system_language.h"

namespace orvex {

class DeviceLanguage {
 public:
  /// The lower-case two-letter code of `language` for the languages that
  /// have consent texts of their own (Chinese "zh", Dutch "nl", French "fr",
  /// German "de", Indonesian "in", Italian "it", Japanese "ja", Korean
  /// "ko", Lithuanian "lt", Polish "pl", Portuguese "pt", Russian "ru",
  /// Spanish "es", Swedish "sv", Turkish "tr"); "en" for every other
  /// language and for an unknown one.
  static std::string Code(engine::SystemLanguage language);
  /// `Code` of the running app's system language ("en" without an app).
  static std::string Current();
};

}  // namespace orvex
