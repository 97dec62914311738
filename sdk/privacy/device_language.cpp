/*
 * Maps the engine's system language to the key under which consent texts are looked up. Texts
 * added to the configuration for a further language are not selected through this mapping until
 * that language also gets a case in Code.
 */
#include "sdk/privacy/device_language.h"

#include "engine/app.h"

namespace orvex {

std::string DeviceLanguage::Code(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Chinese: return "zh";
    case L::Dutch: return "nl";
    case L::French: return "fr";
    case L::German: return "de";
    // The old ISO code: the consent texts are keyed by it.
    case L::Indonesian: return "in";
    case L::Italian: return "it";
    case L::Japanese: return "ja";
    case L::Korean: return "ko";
    case L::Lithuanian: return "lt";
    case L::Polish: return "pl";
    case L::Portuguese: return "pt";
    case L::Russian: return "ru";
    case L::Spanish: return "es";
    case L::Swedish: return "sv";
    case L::Turkish: return "tr";
    default: return "en";
  }
}

std::string DeviceLanguage::Current() {
  engine::App* app = engine::App::CurrentOrNull();
  // Without an app there are no services to ask, so the null check must come first.
  return app ? Code(app->GetServices().Language()) : "en";
}

}  // namespace orvex
