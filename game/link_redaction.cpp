/*
 * Removes parameter values and fragments from links, alone or inside a JSON result. RawResult
 * parses the text and RedactValue walks it, handing strings to Link; text that is not a JSON
 * object or array goes to Link whole.
 */
#include "game/link_redaction.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/json_depth.h"

namespace skyhop {

namespace {

bool NamesAToken(std::string name) {
  // tolower needs a non-negative value, hence the unsigned char.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("token") != std::string::npos;
}

void RedactValue(nlohmann::ordered_json& value) {
  if (value.is_string()) {
    value = LinkRedaction::Link(value.get_ref<const std::string&>());
  } else if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      // Such a member is emptied whatever its type, nested objects included.
      if (NamesAToken(it.key())) {
        *it = "";
      } else {
        RedactValue(*it);
      }
    }
  } else if (value.is_array()) {
    for (nlohmann::ordered_json& element : value) RedactValue(element);
  }
}

}  // namespace

std::string LinkRedaction::Link(std::string_view link) {
  const std::size_t fragment = link.find('#');
  const std::string_view beforeFragment = link.substr(0, fragment);
  std::string out;
  out.reserve(beforeFragment.size() + 1);
  bool inValue = false;
  for (char c : beforeFragment) {
    if (inValue && c == '&') inValue = false;
    if (inValue) continue;
    out += c;
    if (c == '=') inValue = true;
  }
  if (fragment != std::string_view::npos) out += '#';
  return out;
}

std::string LinkRedaction::RawResult(std::string_view raw) {
  // Checked before parsing, as RedactValue recurses once per nesting level.
  if (engine::JsonDepthWithin(raw)) {
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(raw, nullptr, false);
    if (!parsed.is_discarded() && (parsed.is_object() || parsed.is_array())) {
      RedactValue(parsed);
      // Without the replace handler, dump throws on invalid UTF-8.
      return parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
  }
  return Link(raw);
}

}  // namespace skyhop
