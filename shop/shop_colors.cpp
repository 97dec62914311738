// The "color" property of shop tabs, entries and bundles.
#include "shop/shop_colors.h"

#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/ui/text_label.h"
#include "shop/html_color.h"

namespace skyhop {

// Finds the property, turns its JSON value into text and hands that to the HTML colour parser; the
// label is written only when parsing succeeds, and the failed texts are kept in one set shared by
// all callers under a mutex.
void ApplyColorProperty(const orvex::PropertyMap& properties, engine::TextLabel& label) {
  auto it = properties.find("color");
  if (it == properties.end()) return;
  const nlohmann::ordered_json& value = it->second;
  // A value that is not a string is tried as its JSON text, so the number 255 becomes "255".
  std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  if (std::optional<engine::Color> color = HtmlColor::Parse(text)) {
    label.color = *color;
    return;
  }
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(mutex);
  if (reported.insert(text).second) {
    engine::Log::Warning("Shop: \"color\" " + text + " is not a colour text; the default colour is kept");
  }
}

}  // namespace skyhop
