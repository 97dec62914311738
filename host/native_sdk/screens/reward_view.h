#pragma once
// RewardView: how a reward (a currency or an item and an amount) is shown on
// the host's pages: its catalogue display name, the built-in icon of its
// kind and the amount.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace host::screens {

/// Looks up a localized text: (key, English fallback) -> text.
using Localize = std::function<std::string(const std::string& key, const std::string& fallback)>;
/// `localize(key, fallback)`, or the fallback when `localize` is empty.
std::string Localized(const Localize& localize, const std::string& key, const std::string& fallback);
/// `text` with the first "{0}" replaced by `value`.
std::string Format(std::string text, const std::string& value);

struct RewardView {
  int32_t id = 0;
  std::string type;  // "CURRENCY", "ITEM", ...
  int64_t amount = 0;
  std::string name;  // display name
  std::string icon;  // image name of the built-in art

  /// "x20"-style amount caption.
  std::string AmountText() const;
};

class RewardViews {
 public:
  /// The built-in icon for a catalogue id of `type`.
  static std::string Icon(int32_t id, const std::string& type);
  /// The display name of `id` in `catalogue` ({"currencies", "items", ...}),
  /// else its name, else "#<id>".
  static std::string Name(const nlohmann::json& catalogue, int32_t id);
  /// One reward from a JSON object {"id", "type", "amount"} (missing members: 0 / "").
  static RewardView From(const nlohmann::json& catalogue, const nlohmann::json& reward);
  /// Every reward of a JSON array (anything else: none).
  static std::vector<RewardView> List(const nlohmann::json& catalogue, const nlohmann::json& rewards);
};

}  // namespace host::screens
