#pragma once
// SystemLanguage: the player's language, derived from the POSIX locale.

#include <string_view>

namespace engine {

/// Languages the game can tell apart. Every Chinese locale gives Chinese.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian,
  Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish,
  Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai,
  Turkish, Ukrainian, Vietnamese, Unknown
};

/// The language of a locale text such as "de_DE.UTF-8", "pt_BR", "sr_RS@latin"
/// or "nb". "C", "POSIX", empty or unrecognised texts give Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

/// The language's English name as written in the enumeration, e.g. "German",
/// "SerboCroatian", "Unknown".
const char* SystemLanguageName(SystemLanguage language);

}  // namespace engine
