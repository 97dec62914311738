/*
 * Turns reward JSON and a catalogue into RewardViews that pages can draw without touching JSON
 * again. List hands each array element to From, which reads the id and type first because Name and
 * Icon depend on them. Missing or mistyped reward members become defaults, so a page still gets an
 * entry. The two text helpers serve the same pages.
 */
#include "host/native_sdk/screens/reward_view.h"

#include <nlohmann/json.hpp>

namespace host::screens {

std::string Localized(const Localize& localize, const std::string& key, const std::string& fallback) {
  // Calling an empty std::function would throw, so this test comes first. An empty translation
  // also gives the fallback.
  if (!localize) return fallback;
  std::string text = localize(key, fallback);
  return text.empty() ? fallback : text;
}

std::string Format(std::string text, const std::string& value) {
  // A "{0}" inside value itself is not expanded, and a text without the placeholder comes back
  // unchanged.
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

std::string RewardView::AmountText() const { return "x" + std::to_string(amount); }

std::string RewardViews::Icon(int32_t id, const std::string& type) {
  // A listed id wins over the type, which only decides for the remaining ids.
  switch (id) {
    case 25: return "icon_star";
    case 28: return "icon_diamond";
    case 100077: return "icon_tapper";
    case 100088: return "icon_chest";
    default: break;
  }
  return type == "CURRENCY" ? "icon_star" : "icon_gift";
}

std::string RewardViews::Name(const nlohmann::json& catalogue, int32_t id) {
  if (catalogue.is_object()) {
    // The lists are searched in this order, so an id found in both currencies and items takes the
    // currency's name. A match without a usable name does not end the search.
    for (const char* list : {"currencies", "items", "bundles"}) {
      auto entries = catalogue.find(list);
      if (entries == catalogue.end() || !entries->is_array()) continue;
      for (const nlohmann::json& entry : *entries) {
        // A missing id reads as -1 rather than 0, because 0 is what From passes for a reward
        // without an id.
        if (!entry.is_object() || entry.value("id", int64_t{-1}) != id) continue;
        for (const char* key : {"displayName", "name"}) {
          auto text = entry.find(key);
          if (text != entry.end() && text->is_string() && !text->get_ref<const std::string&>().empty()) {
            return text->get<std::string>();
          }
        }
      }
    }
  }
  return "#" + std::to_string(id);
}

RewardView RewardViews::From(const nlohmann::json& catalogue, const nlohmann::json& reward) {
  RewardView view;
  // List still stores this default view, so views keep the positions of the JSON array.
  if (!reward.is_object()) return view;
  auto number = [&](const char* key) -> int64_t {
    auto it = reward.find(key);
    // Only JSON integers count: 20.5 or "20" gives 0.
    return it != reward.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
  };
  view.id = static_cast<int32_t>(number("id"));
  auto type = reward.find("type");
  if (type != reward.end() && type->is_string()) view.type = type->get<std::string>();
  view.amount = number("amount");
  view.name = Name(catalogue, view.id);
  view.icon = Icon(view.id, view.type);
  return view;
}

std::vector<RewardView> RewardViews::List(const nlohmann::json& catalogue, const nlohmann::json& rewards) {
  std::vector<RewardView> views;
  if (!rewards.is_array()) return views;
  for (const nlohmann::json& reward : rewards) views.push_back(From(catalogue, reward));
  return views;
}

}  // namespace host::screens
