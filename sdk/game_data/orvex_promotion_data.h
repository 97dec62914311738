#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_promotion_affected_entity.h"
#include "sdk/game_data/orvex_promotion_extra_entity.h"
#include "sdk/game_data/orvex_promotion_game_asset.h"
#include "sdk/game_data/orvex_promotion_price_override.h"

namespace orvex {

/// JSON record of one promotion (an element of the promotion list). Absent
/// arrays are empty.
struct OrvexPromotionData {
  int32_t id = 0;
  /// Internal name.
  std::optional<std::string> name;
  /// How often the player has bought it.
  int32_t amountPurchased = 0;
  /// Purchase limit; 0 means unlimited.
  int32_t maxPurchase = 0;
  /// Display label.
  std::optional<std::string> label;
  /// Seconds since the Unix epoch (the native SDK's unit, as its server time).
  int64_t startDate = 0;
  /// Seconds since the Unix epoch (the native SDK's unit, as its server time).
  int64_t endDate = 0;
  std::vector<OrvexPromotionAffectedEntity> affectedEntities;
  std::vector<OrvexPromotionExtraEntity> extraEntities;
  std::vector<OrvexPromotionPriceOverride> priceOverride;
  std::vector<OrvexPromotionGameAsset> gameAssets;
  /// A promotion screen can be shown for it.
  bool hasSplashscreen = false;

  ORVEX_RECORD(OrvexPromotionData, id, name, amountPurchased, maxPurchase, label, startDate, endDate,
               affectedEntities, extraEntities, priceOverride, gameAssets, hasSplashscreen)
};

}  // namespace orvex
