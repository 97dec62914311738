#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_shop_image_entry.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// One entry of a shop tab: the catalogue entry it sells and how it is shown.
struct OrvexShopEntryData {
  /// Catalogue id of what the entry sells.
  int32_t id = 0;
  /// A type name (see `GameDataType`).
  std::optional<std::string> type;
  std::optional<std::string> label;
  int32_t position = 0;
  std::optional<std::vector<OrvexShopImageEntry>> imageEntries;
  PropertyMap properties;

  ORVEX_RECORD(OrvexShopEntryData, id, type, label, position, imageEntries, properties)
};

}  // namespace orvex
