/*
 * Gives callers a usable reference whether or not the SDK singleton holds a mirror yet: both
 * accessors look at the singleton afresh on each call and fall back to a function-local static
 * built from nullopt. The item reader is independent of them and keeps no state; it narrows a
 * loosely typed JSON property to an optional int.
 */
#include "game/player_data_access.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "sdk/core/orvex.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/wallet.h"

namespace skyhop {

const orvex::Wallet& GameWallet() {
  static const orvex::Wallet kEmpty{std::nullopt};
  const auto& wallet = orvex::Orvex::Instance().PlayerData().Wallet;
  return wallet ? *wallet : kEmpty;
}

const orvex::Inventory& GameInventory() {
  static const orvex::Inventory kEmpty{std::nullopt, std::nullopt};
  const auto& inventory = orvex::Orvex::Instance().PlayerData().Inventory;
  return inventory ? *inventory : kEmpty;
}

std::optional<int32_t> StarsMultiplierOf(const orvex::UniquePlayerItem& item) {
  const auto& properties = item.UniqueProperties();
  auto found = properties.find("starsMultiplier");
  if (found == properties.end()) return std::nullopt;
  const nlohmann::ordered_json& value = found->second;
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    // Checked in 64 bits before narrowing, so 3000000000 gives nullopt rather than a wrapped
    // value.
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(n);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 3.0 passes and gives 3, while 3.5 fails the floor test. The 2e9 limit lies inside the int32
    // range, so the cast below cannot overflow.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2e9) return std::nullopt;
    return static_cast<int32_t>(d);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    int32_t n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // Both tests are needed: from_chars stops at the first character it cannot use without
    // reporting an error, so "12x" parses as 12 but ends short and falls through to nullopt.
    if (error == std::errc() && end == text.data() + text.size()) return n;
  }
  return std::nullopt;
}

}  // namespace skyhop
