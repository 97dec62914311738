/*
 * Finds the dialog texts in the game configuration and picks the wording for one language. Section
 * digs out the consent part, Entry merges the language's entry over the English one, and Text
 * reads a single string from the result. A missing or wrongly typed value on the way gives null,
 * an empty object or the caller's fallback, so the steps can be chained without checks between
 * them.
 */
#include "host/native_sdk/screens/consent_texts.h"

#include <nlohmann/json.hpp>

namespace host::screens {
namespace {

using Json = nlohmann::ordered_json;

// Gives null for a value that is not an object as well as for a missing key. The pointer refers
// into `object` and is valid only as long as that value lives.
const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

Json ConsentTexts::Section(const Json& config) {
  const Json* platform = Member(config, "androidSdkConfig");
  if (!platform) platform = Member(config, "iosSdkConfig");
  if (!platform) return nullptr;
  Json platformValue = *platform;
  // With exceptions turned off, bad text parses to a discarded value. That is not an object, so
  // the lookup below finds nothing and the result is null.
  if (platformValue.is_string()) platformValue = Json::parse(platformValue.get<std::string>(), nullptr, false);
  const Json* section = Member(platformValue, "brannock");
  if (!section) return nullptr;
  if (section->is_string()) {
    Json parsed = Json::parse(section->get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? Json(nullptr) : parsed;
  }
  return *section;
}

std::string ConsentTexts::LanguageCode(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Chinese: return "zh";
    case L::Dutch: return "nl";
    case L::French: return "fr";
    case L::German: return "de";
    // This is the older code for Indonesian, not "id"; entries must use "in" as their locale to be
    // found.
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

Json ConsentTexts::Entry(const Json& section, std::string_view list, std::string_view code) {
  const Json* entries = Member(section, list);
  if (!entries || !entries->is_array()) return Json::object();
  // The comparison is exact and case-sensitive, and the first matching entry wins. That is why
  // "EN" is tried separately below.
  auto find = [&](std::string_view locale) -> const Json* {
    for (const Json& entry : *entries) {
      const Json* value = Member(entry, "locale");
      if (value && value->is_string() && value->get<std::string>() == locale) return &entry;
    }
    return nullptr;
  };
  const Json* english = find("en");
  if (!english) english = find("EN");
  const Json* own = find(code);
  // Texts the language's entry lacks come from the English entry.
  Json merged = english && english->is_object() ? *english : Json::object();
  // merge_patch goes into nested objects key by key, so a group with one translated text keeps its
  // other English texts. A null in the language's entry removes the English text, and Text then
  // uses its fallback.
  if (own && own->is_object() && own != english) merged.merge_patch(*own);
  return merged;
}

std::string ConsentTexts::Text(const Json& entry, std::string_view group, std::string_view key,
                               std::string_view fallback) {
  const Json* groupValue = Member(entry, group);
  return groupValue ? Text(*groupValue, key, fallback) : std::string(fallback);
}

std::string ConsentTexts::Text(const Json& entry, std::string_view key, std::string_view fallback) {
  const Json* value = Member(entry, key);
  // An empty string counts as missing, so it cannot blank out a label.
  if (value && value->is_string() && !value->get_ref<const std::string&>().empty()) return value->get<std::string>();
  return std::string(fallback);
}

}  // namespace host::screens
