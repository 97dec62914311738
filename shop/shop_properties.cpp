// Catalogue properties the shop reads.
#include "shop/shop_properties.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "sdk/game_data/item.h"
#include "sdk/game_data/orvex_game_data_helper.h"

namespace skyhop {

// Accepts an integer, a float or a numeric text; every other kind of value falls through to 0, so
// callers cannot tell a missing value from a real 0.
int32_t PerkValueOf(const orvex::OrvexGameDataHelper& gameData, int32_t itemId) {
  std::shared_ptr<orvex::Item> item = gameData.GetItem(itemId);
  if (!item) return 0;
  auto found = item->Properties().find("value");
  if (found == item->Properties().end()) return 0;
  const nlohmann::ordered_json& value = found->second;
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    // Checked before narrowing, so 3000000000 gives 0 and not a wrapped negative number.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(n);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Casting a NaN or an out-of-range double to int is undefined, hence both tests come first;
    // 2e9 lies just inside the int32_t limit.
    return std::isfinite(d) && std::fabs(d) < 2e9 ? static_cast<int32_t>(d) : 0;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int32_t n = 0;
    // The whole text must be consumed: "12" gives 12, while "12px", " 12" and an empty text give
    // 0.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error == std::errc() && end == text.data() + text.size()) return n;
  }
  return 0;
}

std::optional<std::string> SpeedTextOf(const orvex::PropertyMap& properties) {
  auto found = properties.find("speed");
  if (found == properties.end()) return std::nullopt;
  const nlohmann::ordered_json& value = found->second;
  // A text is returned as it is, since dump() would put JSON quotes around it.
  if (value.is_string()) return value.get<std::string>();
  // Null counts as absent; dump() would otherwise show the word "null".
  if (value.is_null()) return std::nullopt;
  return value.dump();
}

}  // namespace skyhop
