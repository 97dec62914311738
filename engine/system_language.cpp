/*
 * Maps a locale text to a SystemLanguage value, and such a value to a fixed name.
 * LanguageFromLocale cuts the text down to its lower-case language part and looks that up in
 * kCodes, where several codes may share one language. SystemLanguageName is a separate switch over
 * the enumeration and does not use the table, so a new language needs an enumerator, at least one
 * table row and a case here. Neither function keeps state between calls.
 */
#include "engine/system_language.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// One row of the lookup table. The code must be written in lower case, because the locale text is
// lowered before it is compared.
struct LanguageCode {
  const char* code;
  SystemLanguage language;
};

// ISO 639 codes (two letters, plus the old and the three-letter spellings
// that glibc locales still use) to languages.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},   {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},      {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},     {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},     {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},     {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},       {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},      {"hi", SystemLanguage::Hindi},
    {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},  {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},     {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},  {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},      {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},    {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},      {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},   {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// Only the part before the first separator decides the result, so territory, codeset and modifier
// have no effect: "pt-BR" is cut to "pt" and gives Portuguese, and "zh_TW" is cut to "zh" and
// gives Chinese.
SystemLanguage LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  std::string code;
  // A text without a separator is taken whole, and one that starts with a separator leaves the
  // code empty.
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // These are compared after cutting and lowering, so "C.UTF-8" arrives here as "c".
  if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
  // Each code occurs once in the table, so the order of the rows does not affect the result.
  for (const auto& entry : kCodes) {
    // The std::string comparison is by content and needs the whole code to match: "de" finds
    // German, while "deu" does not match the "de" row.
    if (code == entry.code) return entry.language;
  }
  return SystemLanguage::Unknown;
}

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* SystemLanguageName(SystemLanguage language) {
  // There is no default case, which lets compilers that check switches over enumerations warn when
  // an enumerator has no name here.
  switch (language) {
    case SystemLanguage::Afrikaans: return "Afrikaans";
    case SystemLanguage::Arabic: return "Arabic";
    case SystemLanguage::Basque: return "Basque";
    case SystemLanguage::Belarusian: return "Belarusian";
    case SystemLanguage::Bulgarian: return "Bulgarian";
    case SystemLanguage::Catalan: return "Catalan";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::Czech: return "Czech";
    case SystemLanguage::Danish: return "Danish";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Estonian: return "Estonian";
    case SystemLanguage::Faroese: return "Faroese";
    case SystemLanguage::Finnish: return "Finnish";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Greek: return "Greek";
    case SystemLanguage::Hebrew: return "Hebrew";
    case SystemLanguage::Hindi: return "Hindi";
    case SystemLanguage::Hungarian: return "Hungarian";
    case SystemLanguage::Icelandic: return "Icelandic";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Latvian: return "Latvian";
    case SystemLanguage::Lithuanian: return "Lithuanian";
    case SystemLanguage::Norwegian: return "Norwegian";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Romanian: return "Romanian";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::SerboCroatian: return "SerboCroatian";
    case SystemLanguage::Slovak: return "Slovak";
    case SystemLanguage::Slovenian: return "Slovenian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Ukrainian: return "Ukrainian";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::Unknown: return "Unknown";
  }
  // Reached only for a value that matches no enumerator, such as one cast from an out-of-range
  // integer; it keeps the result non-null.
  return "Unknown";
}

}  // namespace engine
