/*
 * Carries one shop tab as a plain record of optional name, images and entries plus free-form
 * settings.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_shop_entry_data.h"
#include "sdk/game_data/orvex_shop_image_entry.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// One tab of the shop layout.
struct OrvexShopTabData {
  std::optional<std::string> name;
  // Absent and empty are different states here, so test before iterating.
  std::optional<std::vector<OrvexShopImageEntry>> imageEntries;
  std::optional<std::vector<OrvexShopEntryData>> entries;
  PropertyMap properties;

  ORVEX_RECORD(OrvexShopTabData, name, imageEntries, entries, properties)
};

}  // namespace orvex
