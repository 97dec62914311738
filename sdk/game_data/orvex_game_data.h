#pragma once

#include <optional>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_bundle_data.h"
#include "sdk/game_data/orvex_currency_data.h"
#include "sdk/game_data/orvex_item_data.h"
#include "sdk/game_data/orvex_shop_tab_data.h"

namespace orvex {

/// The catalogue document (payload of "OrvexGameDataAvailable"). An absent
/// array loads as an empty list.
struct OrvexGameData {
  std::optional<std::vector<OrvexCurrencyData>> currencies;
  std::optional<std::vector<OrvexItemData>> items;
  std::optional<std::vector<OrvexBundleData>> bundles;
  /// The shop tabs, in display order.
  std::optional<std::vector<OrvexShopTabData>> shop;

  ORVEX_RECORD(OrvexGameData, currencies, items, bundles, shop)
};

}  // namespace orvex
