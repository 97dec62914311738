#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_bundle_item_data.h"
#include "sdk/game_data/orvex_bundle_price_data.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// A bundle of the catalogue document: what it costs and what it contains.
struct OrvexBundleData {
  int32_t id = 0;
  std::optional<std::string> name;
  /// One price per currency; absent means none.
  std::optional<std::vector<OrvexBundlePriceData>> prices;
  /// The contents; absent means none.
  std::optional<std::vector<OrvexBundleItemData>> items;
  std::optional<std::string> imageUrl;
  std::optional<std::string> displayName;
  std::optional<std::string> displayDescription;
  PropertyMap properties;

  ORVEX_RECORD(OrvexBundleData, id, name, prices, items, imageUrl, displayName, displayDescription,
               properties)
};

}  // namespace orvex
